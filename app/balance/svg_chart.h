// SvgChart: a small SVG writer for the balance plots: one chart with a category axis along x (levels, say)
// and a value axis along y, on which bars, lines, box plots and marked levels are drawn. The file is plain
// SVG 1.1 that any browser shows.
//
//   SvgChart chart("Win rate per level", "level", "win rate (%)");
//   chart.SetCategories({"1", "2", "3"});
//   chart.SetValueRange(0, 100);
//   chart.Bars({100, 80, 35}, "#4c78a8", "win rate");
//   chart.Write(path);   // false when the file cannot be written
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class SvgChart {
 public:
  /// Five numbers of a box plot: whiskers at low and high, the box from lower to upper quartile.
  struct Box {
    double low = 0, lowerQuartile = 0, median = 0, upperQuartile = 0, high = 0;
  };

  SvgChart(std::string title, std::string xLabel, std::string yLabel, int width = 900, int height = 480);

  /// The names along the axis; `tooltips`, when given, name each category where the pointer rests on it.
  void SetCategories(std::vector<std::string> names, std::vector<std::string> tooltips = {});
  /// The value axis; an empty range (max <= min) is widened to show something. `wholeNumbers`: ticks only
  /// at whole numbers (counts of tries, say).
  void SetValueRange(double min, double max, bool wholeNumbers = false);
  /// One value per category; a missing value (nullopt) leaves its slot empty.
  void Bars(const std::vector<std::optional<double>>& values, const std::string& colour, std::string legend);
  void Line(const std::vector<std::optional<double>>& values, const std::string& colour, std::string legend,
            bool dashed = false);
  void Boxes(const std::vector<std::optional<Box>>& boxes, const std::string& colour, std::string legend);
  /// A dashed line across the chart at `value`, labelled in the right margin (under the legend).
  void Mark(double value, const std::string& colour, const std::string& label);
  /// A line of text under the title (what the chart leaves out, say).
  void Note(std::string text) { note_ = std::move(text); }

  std::string Text() const;
  bool Write(const std::filesystem::path& path) const;

 private:
  double X(size_t category) const;
  double Y(double value) const;
  double SlotWidth() const;
  std::string Tooltip(size_t category) const;
  std::string MarkLabels(double below) const;
  void AddLegend(const std::string& colour, std::string legend);

  std::string title_, xLabel_, yLabel_, note_;
  int width_, height_;
  std::vector<std::string> categories_, tooltips_;
  double min_ = 0, max_ = 1;
  bool wholeNumbers_ = false;
  std::string body_;
  struct MarkLabel {
    double y;
    std::string colour, text;
  };
  std::vector<MarkLabel> marks_;
  std::vector<std::pair<std::string, std::string>> legends_;
};

}  // namespace app
