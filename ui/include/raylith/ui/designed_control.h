#pragma once

namespace raylith::ui {

struct Form1Design;

// A control of the window as everyone but the window's design sees it: it
// reads like the pointer it holds and can never be pointed elsewhere. The
// design (ui/src/form1_design.cpp) fills it once, as it creates the control.
template <class Control>
class DesignedControl {
 public:
  DesignedControl() = default;
  DesignedControl(const DesignedControl&) = default;  // a copy reads the same control
  DesignedControl& operator=(const DesignedControl&) = delete;

  Control* operator->() const { return control_; }
  operator Control*() const { return control_; }  // NOLINT(google-explicit-constructor): it stands for the pointer

 private:
  friend struct Form1Design;
  Control* control_ = nullptr;
};

}  // namespace raylith::ui
