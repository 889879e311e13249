// The maker's session simulator as the maker runs it: the table on standard output, the
// same table in the HTML page, the same figures for the same seed, and a comparison that
// shows a longer ad-to-ad delay as fewer interstitials a minute.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "e2e_support.h"

namespace {

using Table = std::map<std::string, std::vector<std::string>>;

// Splits where two or more spaces meet and keeps single spaces inside a part, so "menu adverts per
// session   1.00" gives "menu adverts per session" and "1.00".
std::vector<std::string> SplitOnWideGaps(const std::string& line) {
  std::vector<std::string> parts;
  std::string cur;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ') {
      // Padding at the start of a line finds cur still empty, so it adds no empty part; ParseTable
      // puts the empty label in itself.
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
      while (i + 1 < line.size() && line[i + 1] == ' ') ++i;
      // The skip stopped on the last space of the gap, so the loop's own increment lands on the
      // first character of the next part.
      continue;
    }
    cur += line[i];
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// The printed table: label -> one value per configuration.
Table ParseTable(const std::string& out) {
  Table t;
  std::istringstream in(out);
  std::string line;
  std::getline(in, line);  // heading
  while (std::getline(in, line)) {
    auto parts = SplitOnWideGaps(line);
    // The heading row has no label: it starts with the padding.
    if (!line.empty() && line[0] == ' ') parts.insert(parts.begin(), "");
    // Blank lines and lines with a label but no values are not table rows.
    if (parts.size() < 2) continue;
    std::string label = parts[0];
    parts.erase(parts.begin());
    t[label] = parts;
  }
  return t;
}

// The page's table: the same, from its rows.
Table ParsePage(const std::string& html) {
  Table t;
  // A repeated group keeps only its last match, so this pattern captures the whole run of value
  // cells as one string and the second pattern walks through it.
  std::regex row("<tr><td>([^<]*)</td>((?:<td class=\"v\">[^<]*</td>)+)</tr>");
  std::regex cell("<td class=\"v\">([^<]*)</td>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it) {
    std::vector<std::string> values;
    // The inner iterator points into this string while it runs, so the cells need a named copy
    // that outlives the loop.
    const std::string cells = (*it)[2];
    for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c)
      values.push_back((*c)[1]);
    t[(*it)[1]] = values;
  }
  return t;
}

double Number(const std::string& s) { return std::stod(s); }

TEST(Simulate, TheTableIsTheSameForTheSameSeedAndThePageHoldsItsFigures) {
  e2e::TempDir dir;
  const std::vector<std::string> args = {"--simulate", "6", "--config-url", "assets/config/AdsetupXML.xml",
                                         "--seed", "3", "--sim-levels", "2", "--report", dir.File("page.html")};
  e2e::RunResult a = e2e::RunSkyway(args);
  ASSERT_EQ(a.exitCode, 0) << a.output;
  // Read before the second run, which gets the same --report path.
  const std::string page = e2e::ReadFile(dir.File("page.html"));
  e2e::RunResult b = e2e::RunSkyway(args);
  EXPECT_EQ(a.output, b.output) << "the same seed plays the same sessions";

  Table printed = ParseTable(a.output);
  ASSERT_GE(printed.size(), 15u) << a.output;
  EXPECT_EQ(printed["sessions"], std::vector<std::string>{"6"}) << a.output;
  EXPECT_EQ(printed["menu adverts per session"], std::vector<std::string>{"1.00"}) << "the bundled document shows it";
  // A missing label makes operator[] return an empty list, and at(0) then throws instead of
  // reading past its end.
  EXPECT_GT(Number(printed["interstitials per session"].at(0)), 0) << a.output;
  EXPECT_EQ(printed[""], std::vector<std::string>{"AdsetupXML.xml"});
  EXPECT_NE(page.find("<th title=\"file://"), std::string::npos) << "the page names where each document came from";
  // ParsePage matches only rows made of td cells, so the row of document names, kept under the
  // empty label, has no counterpart there.
  printed.erase("");
  // Comparing whole maps also fails on a row that only one of the two tables has.
  EXPECT_EQ(ParsePage(page), printed) << page;
  for (const char* chart : {"Interstitials per session", "Seconds between two interstitials",
                            "Who filled the interstitials", "Timeline of session"})
    EXPECT_NE(page.find(chart), std::string::npos) << chart;
  // The SVG namespace is a name that browsers do not download, so it may be the first such address
  // in the page.
  EXPECT_EQ(page.find("http://"), page.find("http://www.w3.org/2000/svg")) << "nothing to fetch";
  EXPECT_EQ(page.find("https://"), std::string::npos) << "nothing to fetch";
}

TEST(Simulate, ALongerAdDelayShowsFewerInterstitialsAMinuteSideBySide) {
  e2e::TempDir dir;
  std::string doc = e2e::ReadFile("assets/config/AdsetupXML.xml");
  ASSERT_NE(doc.find("adDelay=\"30\""), std::string::npos);
  const std::string delay30 = dir.Write("delay30.xml", doc);
  // The 12 is the length of adDelay="30" with its quotes: eight characters up to the equals sign
  // and four for the value.
  doc.replace(doc.find("adDelay=\"30\""), 12, "adDelay=\"90\"");
  const std::string delay90 = dir.Write("delay90.xml", doc);
  e2e::RunResult r = e2e::RunSkyway({"--simulate", "8", "--config-url", delay30, "--compare", delay90, "--seed", "1",
                                     "--sim-levels", "4", "--sim-quits", "0"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Table t = ParseTable(r.output);
  // Column 0 is the --config-url document and column 1 the --compare one; the indexes below rely
  // on that order.
  ASSERT_EQ(t[""], (std::vector<std::string>{"delay30.xml", "delay90.xml"})) << r.output;
  const auto& perMinute = t["interstitials per minute of play"];
  ASSERT_EQ(perMinute.size(), 2u) << r.output;
  EXPECT_LT(Number(perMinute[1]), Number(perMinute[0])) << r.output;
  // Column 0 ran with adDelay 30, so even its shortest gap may not fall below 30 seconds.
  EXPECT_GE(Number(t["seconds between interstitials, min"].at(0)), 30) << r.output;
}

TEST(Simulate, MisusedOptionsSayWhy) {
  // Each message is searched for as a part of the output, so the text around it is free to change;
  // the exit code is 2 throughout.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--report", "x.html"}, "--compare and --report go with --simulate N"},
      {{"--simulate", "0"}, "bad value for --simulate"},
      {{"--simulate", "2", "--config-url", "ftp://example.test/a.xml"}, "http, https or file, not ftp"},
      {{"--simulate", "2", "--config-url", "no/such/document.xml"}, "cannot read the document no/such/document.xml"},
      {{"--simulate", "2", "--network-fill", "Admob=2"}, "bad value for --network-fill"},
  };
  for (const auto& [args, message] : cases) {
    e2e::RunResult r = e2e::RunSkyway(args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
  }
}

}  // namespace
