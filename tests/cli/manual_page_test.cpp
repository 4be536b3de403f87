// The manual page's examples are real runs: each "$ raylith\-calc ..." line
// of its EXAMPLES is run, and the lines under it are what the run writes
// first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc_run.h"

namespace raylith::testing {
namespace {

struct Example {
  std::vector<std::string> args;
  std::vector<std::string> shown;  // the output lines the page shows under it
};

// A line of roff as a reader of the page sees it.
std::string Unescaped(const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '-' || line[i + 1] == 'e')) {
      text += line[i + 1] == '-' ? '-' : '\\';
      ++i;
    } else {
      text += line[i];
    }
  }
  return text;
}

// The words of a shell command line: double quotes hold spaces; a
// redirection ends the arguments.
std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool in_word = false;
  for (const char c : command) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if (c == ' ' && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i] == ">") words.resize(i);
  return words;
}

std::vector<Example> ExamplesOfThePage() {
  std::ifstream page(RAYLITH_CALC_MANUAL_PAGE);
  EXPECT_TRUE(page.good()) << RAYLITH_CALC_MANUAL_PAGE;
  const std::string prompt = "$ raylith-calc ";
  std::vector<Example> examples;
  bool in_examples = false;
  bool in_block = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".SH")) in_examples = line == ".SH EXAMPLES";
    if (!in_examples) continue;
    if (line == ".nf" || line == ".fi") {
      in_block = line == ".nf";
      continue;
    }
    if (!in_block) continue;
    const std::string text = Unescaped(line);
    if (text.starts_with(prompt))
      examples.push_back({Words(text.substr(prompt.size())), {}});
    else if (!examples.empty())
      examples.back().shown.push_back(text);
  }
  return examples;
}

TEST(ManualPage, EveryExampleIsWhatItRuns) {
  // The page's own media file of the user's, holding a sapphire.
  const std::filesystem::path media =
      std::filesystem::temp_directory_path() / ("raylith-manual-page-" + std::to_string(getpid()) + ".toml");
  std::ofstream(media) << "[[medium]]\nname = \"Ti:sapphire\"\nsigma_las = 3e-19\nlambda_las = 8e-7\n"
                          "tau_las = 3.2e-6\nlambda_pump = 5.32e-7\n";
  const std::vector<Example> examples = ExamplesOfThePage();
  EXPECT_EQ(examples.size(), 11u);
  for (Example example : examples) {
    for (std::string& arg : example.args)
      if (arg == "~/lab/media.toml") arg = media.string();
    std::string command;
    for (const std::string& arg : example.args) command += arg + " ";
    SCOPED_TRACE(command);
    const CalcRun run = RunCalc(example.args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = run.Lines();
    ASSERT_GE(lines.size(), example.shown.size());
    for (std::size_t i = 0; i < example.shown.size(); ++i) EXPECT_EQ(lines[i], example.shown[i]);
  }
  std::filesystem::remove(media);
}

}  // namespace
}  // namespace raylith::testing
