#pragma once

namespace raylith::ui {

class TForm1;

// Creates the window's controls as designed, each into its member: with its
// designer's name, caption and place, in the designed order; then the order
// the Tab key takes them in and the captions that name the edit boxes.
void CreateDesignedControls(TForm1& form);

}  // namespace raylith::ui
