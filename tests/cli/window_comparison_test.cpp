// raylith-calc against the window, text for text: each row the program
// prints is played on a fresh window (offscreen, input through the platform
// layer as a user's arrives) and every box and label compared.
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <optional>

#include "../ui/window_fixture.h"
#include "raylith/physics/starting_rod.h"

namespace raylith::testing {
namespace {

// What one row types, as the program's options give it.
struct Entries {
  std::optional<QString> diameter, area, stored_energy, gain, ln_gain, rod_length;
};

struct Row {
  int medium;  // list index
  Entries entries;
};

// The texts compared, from the window or from one row of the program.
struct Shown {
  QString diameter, area, stored_energy, gain_caption, gain, pump_energy, pump_power, rod_length, error;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{" << s.diameter.toStdString() << " | " << s.area.toStdString() << " | " << s.stored_energy.toStdString()
      << " | " << s.gain_caption.toStdString() << " | " << s.gain.toStdString() << " | " << s.pump_energy.toStdString()
      << " | " << s.pump_power.toStdString() << " | " << s.rod_length.toStdString() << " | " << s.error.toStdString()
      << "}";
}

QString RunProgram(const QStringList& arguments, const QString& locale) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"}) env.remove(name);
  env.insert("LC_ALL", locale);
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(RAYLITH_CALC, arguments);
  EXPECT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(child.readAllStandardError()), "");
  return QString::fromUtf8(child.readAllStandardOutput());
}

// One csv line's fields (RFC 4180: a quoted field doubles its quotes).
QStringList CsvFields(const QString& line) {
  QStringList fields(QString{});
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += c;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields << QString();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The csv rows: every field the window's text, the pump's numbers without
// their units.
std::vector<Shown> ProgramRowsCsv(QStringList arguments) {
  arguments << "--format"
            << "csv";
  std::vector<Shown> rows;
  const QStringList lines = RunProgram(arguments, "C").split("\r\n", Qt::SkipEmptyParts);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QStringList f = CsvFields(lines[i]);
    if (f.size() != 11) {
      ADD_FAILURE() << lines[i].toStdString();
      continue;
    }
    rows.push_back({f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]});
  }
  return rows;
}

// The text table: its fields stand two spaces or more apart; a text of the
// window holds single spaces only.
std::vector<Shown> ProgramRowsText(const QStringList& arguments, const QString& locale) {
  const QStringList lines = RunProgram(arguments, locale).split('\n', Qt::SkipEmptyParts);
  std::vector<Shown> rows;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QStringList f = lines[i].trimmed().split(QRegularExpression(" {2,}"));
    while (f.size() < 10) f << QString();
    rows.push_back({f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], ""});
  }
  return rows;
}

// A pump caption's number, as csv writes it.
QString WithoutUnit(const QString& caption) {
  return caption.endsWith(" J") || caption.endsWith(" W") ? caption.chopped(2) : caption;
}

class WindowAgainstProgram : public ::testing::Test {
 protected:
  // Plays one row on a window just started with `format` as the user's
  // separators, and returns what it shows.
  Shown PlayOnWindow(const Row& row, NumberFormatSettings format) {
    ui::TForm1 form(MediumList(), format);
    form_ = &form;
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    form.ComboBox1->setFocus(Qt::ActiveWindowFocusReason);
    // The program's rod length is the box's text from the start.
    if (row.entries.rod_length) form.length_Edit->SetText(*row.entries.rod_length);

    DialogAnswerer answerer;
    for (int i = 0; i < row.medium; ++i) Key(Qt::Key_Down);
    const Entries& e = row.entries;
    auto failed = [&] { return !answerer.Seen().empty(); };
    if (e.diameter)
      TypeAndReturn(form.rd_Edit, *e.diameter);
    else if (e.area)
      TypeAndReturn(form.rs_Edit, *e.area);
    if (!failed()) {
      if (e.stored_energy) {
        TypeAndReturn(form.se_Edit, *e.stored_energy);
      } else if (e.gain || e.ln_gain) {
        // The box reads its text in the form it shows. Where that is the
        // other form, a stored energy first puts it in the option's own (a
        // gain of e^(10^30) or of 1): the gain's Return reads the diameter,
        // area and gain again and writes everything else anew, so the detour
        // leaves no trace but the form.
        const bool logarithm = form.Label5->text() == "ln(full gain)";
        if (logarithm != e.ln_gain.has_value()) TypeAndReturn(form.se_Edit, e.ln_gain ? "1e30" : "0");
        EXPECT_EQ(form.Label5->text(), e.ln_gain ? "ln(full gain)" : "full gain");
        if (!failed()) TypeAndReturn(form.full_Gain_Edit, e.gain ? *e.gain : *e.ln_gain);
      } else {
        ClickOn(form.Button1);
      }
    }
    Shown shown{form.rd_Edit->text(),
                form.rs_Edit->text(),
                form.se_Edit->text(),
                form.Label5->text(),
                form.full_Gain_Edit->text(),
                form.ape_Label->text(),
                form.app_Label->text(),
                form.length_Edit->isVisible() ? form.length_Edit->text() : QString(),
                failed() ? answerer.Seen().front().text.section("\n\n", 0, 0) : QString()};
    form_ = nullptr;
    return shown;
  }

  // Every row of a run, played and compared.
  void Compare(const QStringList& arguments, const std::vector<Row>& rows) {
    const std::vector<Shown> program = ProgramRowsCsv(arguments);
    ASSERT_EQ(program.size(), rows.size()) << arguments.join(' ').toStdString();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      Shown window = PlayOnWindow(rows[i], NumberFormatSettings{'.', ','});
      window.pump_energy = WithoutUnit(window.pump_energy);
      window.pump_power = WithoutUnit(window.pump_power);
      EXPECT_EQ(program[i], window) << arguments.join(' ').toStdString() << ", row " << i;
    }
  }

 private:
  QWindow* Window() { return form_->windowHandle(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Window(), static_cast<Qt::Key>(key), modifiers);
  }
  void ClickOn(QWidget* widget) {
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(form_, QPoint(4, widget->height() / 2)));
  }
  void TypeAndReturn(ui::TEdit* edit, const QString& text) {
    ClickOn(edit);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    for (QChar c : text) QTest::keyClick(Window(), c.toLatin1());
    Key(Qt::Key_Return);
  }

  ui::TForm1* form_ = nullptr;
};

std::vector<Row> EveryMedium(const Entries& entries) {
  std::vector<Row> rows;
  for (int i = 0; i < 19; ++i) rows.push_back({i, entries});
  return rows;
}

TEST_F(WindowAgainstProgram, EveryMediumCalculated) { Compare({"rod", "all"}, EveryMedium({})); }

TEST_F(WindowAgainstProgram, EveryMediumFromDiameterAndStoredEnergy) {
  Entries e;
  e.diameter = "0.8";
  e.stored_energy = "2.5";
  Compare({"rod", "all", "--diameter", "0.8", "--stored-energy", "2.5"}, EveryMedium(e));
}

TEST_F(WindowAgainstProgram, EveryMediumFromAreaAndFullGain) {
  Entries e;
  e.area = "0.3";
  e.gain = "150";
  Compare({"rod", "all", "--area", "0.3", "--gain", "150"}, EveryMedium(e));
}

// A thin rod: the gain box shows the logarithm for most media.
TEST_F(WindowAgainstProgram, EveryMediumFromDiameterAndLogarithmOfTheGain) {
  Entries e;
  e.diameter = "0.2";
  e.ln_gain = "120.5";
  Compare({"rod", "all", "--diameter", "0.2", "--ln-gain", "120.5"}, EveryMedium(e));
}

TEST_F(WindowAgainstProgram, RubyWithRodLengths) {
  std::vector<Row> rows;
  for (const char* length : {"2.5", "11.25", "20"})
    for (const char* diameter : {"0.6", "1.2"}) {
      Entries e;
      e.rod_length = length;
      e.diameter = diameter;
      e.stored_energy = "3";
      rows.push_back({4, e});
    }
  Compare({"rod", "ruby", "--rod-length", "2.5:20:3", "--diameter", "0.6:1.2:2", "--stored-energy", "3"}, rows);

  Entries gain;
  gain.rod_length = "7";
  gain.area = "0.5";
  gain.gain = "2";
  Compare({"rod", "5", "--rod-length", "7", "--area", "0.5", "--gain", "2"}, {{4, gain}});
  Entries plain;
  plain.rod_length = "0";
  Compare({"rod", "ruby", "--rod-length", "0"}, {{4, plain}});
}

TEST_F(WindowAgainstProgram, FailingRows) {
  Entries zero, huge, no_gain, volume;
  zero.diameter = "0";
  huge.diameter = "1E200";  // the sweep types the point as the window writes it
  Compare({"rod", "1", "--diameter", "0:1e200:2"}, {{0, zero}, {0, huge}});
  no_gain.gain = "0";
  Compare({"rod", "lisaf", "--gain", "0"}, {{5, no_gain}});
  volume.rod_length = "1e308";
  volume.diameter = "1e100";
  Compare({"rod", "ruby", "--rod-length", "1e308", "--diameter", "1e100"}, {{4, volume}});
}

// The text table in a comma locale, read from the environment as the
// window reads it, against windows with the comma.
TEST_F(WindowAgainstProgram, EveryMediumInACommaLocale) {
  Entries e;
  e.diameter = "0,8";
  e.stored_energy = "2,5";
  const std::vector<Shown> program =
      ProgramRowsText({"rod", "all", "--diameter", "0,8", "--stored-energy", "2,5"}, "de_DE.UTF-8");
  ASSERT_EQ(program.size(), 19u);
  for (int i = 0; i < 19; ++i) {
    const Shown window = PlayOnWindow({i, e}, NumberFormatSettings{',', '.'});
    EXPECT_EQ(program[static_cast<std::size_t>(i)], window) << "medium " << i + 1;
  }
}

}  // namespace
}  // namespace raylith::testing
