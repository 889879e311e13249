/*
 * Renders the results of one or more configurations as a plain text table or as a single HTML page
 * with inline SVG charts. Both formats take their rows from TableRows, so they show the same
 * figures; the page adds distribution charts built from the Figures and a timeline built from one
 * session record. A configuration's position in `results` ties the output together: it selects the
 * table column, the bar within a group and the colour.
 */
#include "simulate/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace sim {
namespace {

// Indexed with c % 2, so a third configuration gets the first one's colour again.
const char* const kConfigColours[] = {"#2b6cb0", "#dd6b20"};

// Covers element text and attributes in double quotes. Single quotes pass through unchanged, so an
// escaped value must not be put in a single-quoted attribute.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// One decimal is enough for pixel positions and for the seconds shown in tooltips.
std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// Keeps the order of `results`, which the column lookups in FormatTable depend on.
std::vector<Figures> AllFigures(const std::vector<ConfigResult>& results) {
  std::vector<Figures> f;
  for (const auto& r : results) f.push_back(r.figures);
  return f;
}

// Grouped bars: one group per bin, one bar per configuration, heights as shares of sessions.
std::string BarChart(const std::string& title, const std::vector<std::string>& bins,
                     const std::vector<std::vector<int>>& counts, const std::string& unit) {
  const int width = 640, height = 220, left = 40, bottom = 30, top = 24;
  // Starts at 1 so that the bar heights never divide by zero when all counts are zero. The maximum
  // spans all configurations, which makes their bars comparable.
  int most = 1;
  for (const auto& c : counts)
    for (int v : c) most = std::max(most, v);
  // The width left after the margins is 590, so 13 bins get about 45.4 each. Taking at least 1
  // avoids dividing by zero for an empty list.
  const double groupWidth = double(width - left - 10) / std::max<size_t>(bins.size(), 1);
  // Bars share 80% of the group, leaving 10% free on either side. Two configurations in a group
  // 45.4 wide get about 18.2 per bar.
  const double barWidth = groupWidth * 0.8 / std::max<size_t>(counts.size(), 1);
  std::ostringstream svg;
  svg << "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" role=\"img\" aria-label=\"" << Escape(title) << "\">\n";
  svg << "<text x=\"" << left << "\" y=\"16\" class=\"title\">" << Escape(title) << "</text>\n";
  const int plot = height - bottom - top;
  svg << "<line x1=\"" << left << "\" y1=\"" << top + plot << "\" x2=\"" << width - 10 << "\" y2=\"" << top + plot
      << "\" class=\"axis\"/>\n";
  svg << "<text x=\"4\" y=\"" << top + 10 << "\" class=\"small\">" << most << "</text>\n";
  for (size_t b = 0; b < bins.size(); ++b) {
    const double x0 = left + b * groupWidth + groupWidth * 0.1;
    for (size_t c = 0; c < counts.size(); ++c) {
      // A configuration with fewer counts than bins reads as zero for the rest.
      const int v = b < counts[c].size() ? counts[c][b] : 0;
      // The plot is 166 high, so 3 out of a maximum of 4 gives 124.5. SVG's y axis points down,
      // which is why the rectangle starts at the base line minus this height.
      const double h = double(plot) * v / most;
      svg << "<rect x=\"" << Num(x0 + c * barWidth) << "\" y=\"" << Num(top + plot - h) << "\" width=\""
          << Num(barWidth * 0.95) << "\" height=\"" << Num(h) << "\" fill=\"" << kConfigColours[c % 2] << "\"><title>"
          << Escape(bins[b]) << " " << unit << ": " << v << "</title></rect>\n";
    }
    // x0 already includes the 10% margin, so adding 40% lands on the middle of the group.
    svg << "<text x=\"" << Num(x0 + groupWidth * 0.4) << "\" y=\"" << height - 12 << "\" class=\"small\" "
        << "text-anchor=\"middle\">" << Escape(bins[b]) << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

std::string PerSessionChart(const std::vector<ConfigResult>& results) {
  // The largest count over all configurations sets the bins, so the groups line up and every count
  // is a valid index below. There is one bin per count from 0 to `most`.
  int most = 0;
  for (const auto& r : results)
    for (int v : r.figures.interstitialsPerSession) most = std::max(most, v);
  std::vector<std::string> bins;
  for (int i = 0; i <= most; ++i) bins.push_back(std::to_string(i));
  std::vector<std::vector<int>> counts;
  for (const auto& r : results) {
    std::vector<int> c(bins.size(), 0);
    for (int v : r.figures.interstitialsPerSession) ++c[size_t(v)];
    counts.push_back(c);
  }
  return BarChart("Interstitials per session (sessions)", bins, counts, "interstitials");
}

std::string GapChart(const std::vector<ConfigResult>& results) {
  // Twelve bins of 15 s cover 0 to 180 s, and an extra one labelled "180+" takes everything
  // longer.
  constexpr int kBin = 15, kBins = 12;
  std::vector<std::string> bins;
  for (int i = 0; i < kBins; ++i) bins.push_back(std::to_string(i * kBin) + "-");
  bins.push_back(std::to_string(kBins * kBin) + "+");
  std::vector<std::vector<int>> counts;
  for (const auto& r : results) {
    std::vector<int> c(bins.size(), 0);
    // A gap of 47.5 s falls in bin 3, labelled "45-". A gap of 400 s would be bin 26 and is capped
    // to 12, the open-ended one.
    for (double g : r.figures.gapsSeconds) ++c[std::min<size_t>(size_t(g / kBin), kBins)];
    counts.push_back(c);
  }
  return BarChart("Seconds between two interstitials (gaps)", bins, counts, "s");
}

// Draws one stacked bar per configuration, always of full length when it had interstitials, so it
// compares shares and not totals; the tooltips hold the counts.
std::string SourceChart(const std::vector<ConfigResult>& results) {
  // These names are the keys looked up in bySource, and `colours` runs parallel to them. Keep both
  // arrays and the loops to 3 in step.
  const char* sources[] = {"Admob", "VideoNet", "internal"};
  const char* colours[] = {"#38a169", "#805ad5", "#d69e2e"};
  const int width = 640, rowHeight = 26;
  // A title band, one row per configuration and a strip for the colour key: two configurations
  // give 112.
  const int height = 40 + rowHeight * int(results.size()) + 20;
  std::ostringstream svg;
  svg << "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" role=\"img\" aria-label=\"Who filled the interstitials\">\n"
      << "<text x=\"10\" y=\"16\" class=\"title\">Who filled the interstitials</text>\n";
  for (size_t c = 0; c < results.size(); ++c) {
    const Figures& f = results[c].figures;
    const double y = 30 + c * rowHeight;
    double x = 160;
    svg << "<text x=\"10\" y=\"" << Num(y + 15) << "\" class=\"small\">" << Escape(results[c].label) << "</text>\n";
    for (int s = 0; s < 3; ++s) {
      auto it = f.bySource.find(sources[s]);
      const int n = it == f.bySource.end() ? 0 : it->second;
      // The full bar is 460 wide from x 160, ending at 620 of 640. 3 of 12 interstitials give 115;
      // with no interstitials each part has zero width.
      const double w = f.interstitials ? 460.0 * n / f.interstitials : 0;
      svg << "<rect x=\"" << Num(x) << "\" y=\"" << Num(y) << "\" width=\"" << Num(w) << "\" height=\"20\" fill=\""
          << colours[s] << "\"><title>" << sources[s] << ": " << n << "</title></rect>\n";
      // The next source starts where this one ends.
      x += w;
    }
  }
  double lx = 160;
  for (int s = 0; s < 3; ++s, lx += 120)
    svg << "<rect x=\"" << Num(lx) << "\" y=\"" << height - 16 << "\" width=\"10\" height=\"10\" fill=\"" << colours[s]
        << "\"/><text x=\"" << Num(lx + 14) << "\" y=\"" << height - 7 << "\" class=\"small\">" << sources[s]
        << "</text>\n";
  svg << "</svg>\n";
  return svg.str();
}

// The first match wins, and anything unrecognised is grey. The sentence above the timelines in
// FormatHtml names these colours, so it must change with them.
std::string MarkColour(const std::string& what) {
  if (!InterstitialSource(what).empty()) return "#c53030";
  if (IsPrompt(what)) return "#2b6cb0";
  if (what == "menu advert") return "#d69e2e";
  return "#718096";
}

// Draws the session along one horizontal time axis: level blocks first, then the axis line over
// them, then a marker for each sighting.
std::string Timeline(const ConfigResult& r) {
  const Figures& f = r.figures;
  // The index stays at -1 when no session was counted, and must not reach the cast below.
  if (f.typicalSession < 0) return "<p>No session to show.</p>\n";
  // The index refers to the full list of records, failed runs included, so `r.sessions` must be
  // the same list the figures were computed from.
  const SessionRecord& s = r.sessions[size_t(f.typicalSession)];
  const int width = 900, left = 20, right = 20, height = 150, axis = 70;
  // At least one second, so that X never divides by zero for an empty session.
  const double span = std::max(1.0, s.endSeconds);
  // Maps 0 to `span` onto 20 to 880. In a session of 180 s, 90 s lands at 450.
  auto X = [&](double t) { return left + (width - left - right) * t / span; };
  std::ostringstream svg;
  svg << "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" role=\"img\" aria-label=\"Timeline of session " << f.typicalSession + 1 << "\">\n"
      << "<text x=\"" << left << "\" y=\"16\" class=\"title\">" << Escape(r.label) << ": session "
      << f.typicalSession + 1 << ", " << Num(s.endSeconds) << " s</text>\n";
  for (const LevelEnd& e : s.levelEnds) {
    // The block begins at the latest start not after this end. If there is none it begins at 0,
    // the left edge of the axis.
    double start = 0;
    for (double t : s.levelStarts)
      if (t <= e.t) start = t;
    svg << "<rect x=\"" << Num(X(start)) << "\" y=\"" << axis - 10 << "\" width=\"" << Num(X(e.t) - X(start))
        << "\" height=\"20\" fill=\"" << (e.completed ? "#c6f6d5" : "#fed7d7") << "\"><title>level " << e.level
        << (e.completed ? " completed" : " failed") << " at " << Num(e.t) << " s</title></rect>\n"
        << "<text x=\"" << Num(X(start) + 2) << "\" y=\"" << axis + 4 << "\" class=\"small\">L" << e.level
        << "</text>\n";
  }
  svg << "<line x1=\"" << left << "\" y1=\"" << axis << "\" x2=\"" << width - right << "\" y2=\"" << axis
      << "\" class=\"axis\"/>\n";
  int k = 0;
  for (const Sighting& x : s.seen) {
    // Skipped before k advances, so the markers that are drawn still alternate.
    if (x.what == "privacy notice") continue;
    const double cx = X(x.t);
    // Alternates markers above and below the axis, which keeps the labels of close neighbours from
    // overlapping.
    const int dy = (k++ % 2) ? 28 : -28;
    // Labels normally stand to the right of their marker. Beyond x 740 they are anchored at their
    // end and placed to the left, to keep long words inside the picture.
    svg << "<line x1=\"" << Num(cx) << "\" y1=\"" << axis << "\" x2=\"" << Num(cx) << "\" y2=\"" << axis + dy
        << "\" stroke=\"" << MarkColour(x.what) << "\"/>"
        << "<circle cx=\"" << Num(cx) << "\" cy=\"" << axis + dy << "\" r=\"4\" fill=\"" << MarkColour(x.what)
        << "\"><title>" << Escape(x.what) << " at " << Num(x.t) << " s</title></circle>"
        << "<text x=\"" << Num(cx > width - 160 ? cx - 5 : cx + 5) << "\" y=\"" << axis + dy + (dy > 0 ? 12 : -4)
        << "\" class=\"small\"" << (cx > width - 160 ? " text-anchor=\"end\"" : "") << ">" << Escape(x.what)
        << "</text>\n";
  }
  // A tick for each whole minute reached: 150 s gets 0, 1 and 2 min.
  for (int t = 0; t <= int(span); t += 60)
    svg << "<text x=\"" << Num(X(t)) << "\" y=\"" << height - 6 << "\" class=\"small\">" << t / 60 << " min</text>\n";
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace

std::string FormatTable(const std::vector<ConfigResult>& results, const std::string& heading) {
  std::vector<Row> rows = TableRows(AllFigures(results));
  // Widths are measured before anything is written. Each is a maximum that includes the header, so
  // the padding subtractions in `line` cannot go below zero.
  size_t labelWidth = 0;
  for (const Row& r : rows) labelWidth = std::max(labelWidth, r.label.size());
  std::vector<size_t> widths;
  for (size_t c = 0; c < results.size(); ++c) {
    size_t w = results[c].label.size();
    // Indexing by c works because TableRows gives every row one value per configuration.
    for (const Row& r : rows) w = std::max(w, r.values[c].size());
    widths.push_back(w);
  }
  std::ostringstream out;
  out << heading << "\n\n";
  // Pads the label to its column plus 2 and each value to its column plus 3. In a column 5 wide,
  // "7" is followed by 7 spaces. The last value gets none, so lines have no trailing blanks.
  auto line = [&](const std::string& label, const std::vector<std::string>& values) {
    out << label << std::string(labelWidth + 2 - label.size(), ' ');
    for (size_t c = 0; c < values.size(); ++c)
      out << values[c] << (c + 1 < values.size() ? std::string(widths[c] + 3 - values[c].size(), ' ') : "");
    out << "\n";
  };
  std::vector<std::string> labels;
  for (const auto& r : results) labels.push_back(r.label);
  // The header goes through the same padding with an empty label, which puts the names above their
  // columns.
  line("", labels);
  for (const Row& r : rows) line(r.label, r.values);
  return out.str();
}

// Labels, headings and values pass through Escape here, while the chart functions return finished
// markup that must be added as it is.
std::string FormatHtml(const std::vector<ConfigResult>& results, const std::string& heading) {
  std::vector<Row> rows = TableRows(AllFigures(results));
  std::ostringstream html;
  html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
       << "<title>Skyway Stunts: simulated sessions</title>\n<style>\n"
       << "body{font-family:DejaVu Sans,Verdana,sans-serif;margin:24px;color:#1a202c;background:#fff}\n"
       << "h1{font-size:20px}h2{font-size:16px;margin-top:28px}\n"
       << "table{border-collapse:collapse;font-size:13px}td,th{border-bottom:1px solid #e2e8f0;padding:4px 10px;"
          "text-align:left}th{background:#f7fafc}td.v{font-variant-numeric:tabular-nums}\n"
       << ".chart{display:block;margin:8px 0}.chart .title{font-size:13px;font-weight:bold}"
          ".chart .small{font-size:10px;fill:#4a5568}.chart .axis{stroke:#a0aec0}\n"
       << ".key span{display:inline-block;width:10px;height:10px;margin:0 4px 0 12px}\n"
       << "</style>\n</head>\n<body>\n<h1>Simulated sessions</h1>\n<p>" << Escape(heading) << "</p>\n";
  html << "<table id=\"figures\">\n<tr><th></th>";
  // The address appears only as a tooltip on the column heading.
  for (const auto& r : results) html << "<th title=\"" << Escape(r.address) << "\">" << Escape(r.label) << "</th>";
  html << "</tr>\n";
  for (const Row& row : rows) {
    html << "<tr><td>" << Escape(row.label) << "</td>";
    for (const std::string& v : row.values) html << "<td class=\"v\">" << Escape(v) << "</td>";
    html << "</tr>\n";
  }
  html << "</table>\n";
  // With a single configuration there are no colours to tell apart, so the key is left out.
  if (results.size() > 1) {
    html << "<p class=\"key\">";
    for (size_t c = 0; c < results.size(); ++c)
      html << "<span style=\"background:" << kConfigColours[c % 2] << "\"></span>" << Escape(results[c].label);
    html << "</p>\n";
  }
  html << "<h2>Distributions</h2>\n" << PerSessionChart(results) << GapChart(results) << SourceChart(results);
  html << "<h2>A typical session</h2>\n<p>Levels in green (completed) and red (failed); adverts in red, prompts "
          "in blue, the menu advert in gold.</p>\n";
  // One timeline per configuration, each scaled to its own session length, so equal distances in
  // two of them need not mean equal times.
  for (const auto& r : results) html << Timeline(r);
  html << "</body>\n</html>\n";
  return html.str();
}

}  // namespace sim
