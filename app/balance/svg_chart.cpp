/*
 * Builds an SVG chart as text. Each drawing call turns its values into pixel positions at once and
 * appends the elements to body_, so the categories and the value range must be set before anything
 * is drawn. Legends and mark labels are only collected, because their places depend on how many
 * there are. Text() then puts the parts together: background, titles, grid and axes first, the
 * drawn body over them, the right margin last. Write() saves that text to a file.
 */
#include "app/balance/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace app {
namespace {

// Pixels kept free around the plot area; the wide right margin holds the legend and the mark
// labels. At the default 900 by 480 the plot spans x 70 to 750 and y 60 to 420.
constexpr double kLeft = 70, kRight = 150, kTop = 60, kBottom = 60;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Replaces the characters that have a meaning in XML, so that titles, labels and tooltips cannot
// break the markup.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A round step for about five ticks over `span`.
double TickStep(double span) {
  // The span must be above 0, which SetValueRange sees to. A span of 100 gives raw 20 and power
  // 10, so the step is 2 * 10 = 20; a span of 7 gives raw 1.4 and power 1, so the step is 2.
  double raw = span / 5;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (raw <= factor * power) return factor * power;
  return 10 * power;
}

std::string TickLabel(double value, double step) {
  char text[32];
  std::snprintf(text, sizeof text, step < 1 ? "%.2g" : "%.0f", value);
  return text;
}

}  // namespace

SvgChart::SvgChart(std::string title, std::string xLabel, std::string yLabel, int width, int height)
    : title_(std::move(title)),
      xLabel_(std::move(xLabel)),
      yLabel_(std::move(yLabel)),
      width_(width),
      height_(height) {}

void SvgChart::SetCategories(std::vector<std::string> names, std::vector<std::string> tooltips) {
  categories_ = std::move(names);
  tooltips_ = std::move(tooltips);
}

// Falls back to the category's name when it has no tooltip. The index must be below
// categories_.size(), as the drawing loops make sure.
std::string SvgChart::Tooltip(size_t category) const {
  return category < tooltips_.size() ? tooltips_[category] : categories_[category];
}

void SvgChart::SetValueRange(double min, double max, bool wholeNumbers) {
  // Keeps max_ above min_, since Y divides by their difference: a range of 5 to 5 becomes 5 to 6.
  // The negated test also catches a max that is not a number.
  if (!(max > min)) max = min + 1;
  min_ = min;
  max_ = max;
  wholeNumbers_ = wholeNumbers;
}

// Counts at least one category, so an empty chart does not divide by zero. Ten categories at width
// 900 get 680 / 10 = 68 pixels each.
double SvgChart::SlotWidth() const {
  return (width_ - kLeft - kRight) / static_cast<double>(std::max<size_t>(1, categories_.size()));
}

// The middle of the category's slot: with slots of 68 pixels, category 0 lies at 70 + 34 = 104.
double SvgChart::X(size_t category) const {
  return kLeft + SlotWidth() * (static_cast<double>(category) + 0.5);
}

// SVG's y grows downwards, so the share is subtracted from the bottom edge: 25 in a range of 0 to
// 100 at height 480 lies at 480 - 60 - 0.25 * 360 = 330. A value outside the range is drawn at the
// nearer edge, while its tooltip still shows the real number.
double SvgChart::Y(double value) const {
  double share = (std::clamp(value, min_, max_) - min_) / (max_ - min_);
  return height_ - kBottom - share * (height_ - kTop - kBottom);
}

void SvgChart::AddLegend(const std::string& colour, std::string legend) {
  if (!legend.empty()) legends_.emplace_back(colour, std::move(legend));
}

// Bars stand on min_ rather than on zero, and take 70% of their slot so that neighbours stay
// apart. Values beyond the last category are ignored.
void SvgChart::Bars(const std::vector<std::optional<double>>& values, const std::string& colour,
                    std::string legend) {
  const double w = SlotWidth() * 0.7;
  for (size_t i = 0; i < values.size() && i < categories_.size(); ++i) {
    if (!values[i]) continue;
    const double top = Y(*values[i]);
    body_ += "<rect x=\"" + Number(X(i) - w / 2) + "\" y=\"" + Number(top) + "\" width=\"" + Number(w) +
             "\" height=\"" + Number(Y(min_) - top) + "\" fill=\"" + colour + "\"><title>" +
             Escape(Tooltip(i)) + ": " + Number(*values[i]) + "</title></rect>\n";
  }
  AddLegend(colour, std::move(legend));
}

void SvgChart::Line(const std::vector<std::optional<double>>& values, const std::string& colour,
                    std::string legend, bool dashed) {
  std::string points;
  for (size_t i = 0; i < values.size() && i < categories_.size(); ++i) {
    // A missing value adds no point, so the line runs straight from the point before the gap to
    // the one after it.
    if (!values[i]) continue;
    points += Number(X(i)) + "," + Number(Y(*values[i])) + " ";
    // A dashed line's points are rings around the dots of a line drawn over it, so both show where they meet.
    body_ += "<circle cx=\"" + Number(X(i)) + "\" cy=\"" + Number(Y(*values[i])) +
             (dashed ? "\" r=\"6\" fill=\"none\" stroke-width=\"2\" stroke=\"" : "\" r=\"3\" fill=\"") +
             colour + "\"><title>" + Escape(Tooltip(i)) + ": " + Number(*values[i]) + "</title></circle>\n";
  }
  if (!points.empty())
    body_ += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour +
             "\" stroke-width=\"2\"" + (dashed ? " stroke-dasharray=\"7 4\"" : "") + "/>\n";
  AddLegend(colour, std::move(legend));
}

// Each box is one group, so its title shows over every part of it. The whisker comes first, the
// see-through box over it and the median last. The lower quartile must not exceed the upper one,
// or the rectangle's height would be negative.
void SvgChart::Boxes(const std::vector<std::optional<Box>>& boxes, const std::string& colour,
                     std::string legend) {
  const double w = SlotWidth() * 0.5;
  for (size_t i = 0; i < boxes.size() && i < categories_.size(); ++i) {
    if (!boxes[i]) continue;
    const Box& b = *boxes[i];
    const std::string x = Number(X(i));
    body_ += "<g><title>" + Escape(Tooltip(i)) + ": median " + Number(b.median) + ", quartiles " +
             Number(b.lowerQuartile) + " to " + Number(b.upperQuartile) + ", range " + Number(b.low) +
             " to " + Number(b.high) + "</title>";
    body_ += "<line x1=\"" + x + "\" x2=\"" + x + "\" y1=\"" + Number(Y(b.low)) + "\" y2=\"" +
             Number(Y(b.high)) + "\" stroke=\"" + colour + "\"/>";
    body_ += "<rect x=\"" + Number(X(i) - w / 2) + "\" y=\"" + Number(Y(b.upperQuartile)) + "\" width=\"" +
             Number(w) + "\" height=\"" + Number(Y(b.lowerQuartile) - Y(b.upperQuartile)) + "\" fill=\"" +
             colour + "\" fill-opacity=\"0.35\" stroke=\"" + colour + "\"/>";
    body_ += "<line x1=\"" + Number(X(i) - w / 2) + "\" x2=\"" + Number(X(i) + w / 2) + "\" y1=\"" +
             Number(Y(b.median)) + "\" y2=\"" + Number(Y(b.median)) + "\" stroke=\"" + colour +
             "\" stroke-width=\"2\"/></g>\n";
  }
  AddLegend(colour, std::move(legend));
}

void SvgChart::Mark(double value, const std::string& colour, const std::string& label) {
  const std::string y = Number(Y(value));
  body_ += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(width_ - kRight) + "\" y1=\"" + y +
           "\" y2=\"" + y + "\" stroke=\"" + colour + "\" stroke-dasharray=\"6 4\"/>\n";
  // The height is fixed with the range of this moment; the label waits for Text(), which knows
  // where the legend ends.
  marks_.push_back({Y(value), colour, label});
}

std::string SvgChart::MarkLabels(double below) const {
  // In the right margin at their lines' height, under the legend, pushed apart where lines lie close.
  constexpr double kLineHeight = 13;
  std::vector<MarkLabel> labels = marks_;
  // Sorted from top to bottom, so each label only has to make way for the one above it; marks at
  // the same height keep the order of their calls.
  std::stable_sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
  std::string svg;
  double next = below;
  for (const MarkLabel& label : labels) {
    // With below at 100, marks at 90, 95 and 200 get their labels at 100, 113 and 200.
    const double y = std::max(label.y, next);
    next = y + kLineHeight;
    svg += "<text x=\"" + Number(width_ - kRight + 6) + "\" y=\"" + Number(y) +
           "\" font-size=\"11\" fill=\"" + label.colour + "\" dominant-baseline=\"middle\">" +
           Escape(label.text) + "</text>\n";
  }
  return svg;
}

std::string SvgChart::Text() const {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "version=\"1.1\" width=\"" +
      std::to_string(width_) + "\" height=\"" + std::to_string(height_) + "\" viewBox=\"0 0 " +
      std::to_string(width_) + " " + std::to_string(height_) +
      "\" font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + Number(width_ / 2.0) + "\" y=\"24\" text-anchor=\"middle\" font-size=\"16\">" +
         Escape(title_) + "</text>\n";
  if (!note_.empty()) {
    svg += "<text x=\"" + Number(width_ / 2.0) + "\" y=\"42\" text-anchor=\"middle\" font-size=\"11\" " +
           "fill=\"#555\">" + Escape(note_) + "</text>\n";
  }
  // Value axis with its grid.
  const double step = wholeNumbers_ ? std::max(1.0, TickStep(max_ - min_)) : TickStep(max_ - min_);
  // Starts at the first multiple of the step not under min_: a range of 3 to 28 has step 5 and
  // ticks at 5, 10, 15, 20 and 25. The small slack keeps the last tick when repeated adding ends
  // just above max_.
  for (double v = std::ceil(min_ / step) * step; v <= max_ + step * 1e-6; v += step) {
    const std::string y = Number(Y(v));
    svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(width_ - kRight) + "\" y1=\"" + y +
           "\" y2=\"" + y + "\" stroke=\"#ddd\"/><text x=\"" + Number(kLeft - 6) + "\" y=\"" + y +
           "\" text-anchor=\"end\" dominant-baseline=\"middle\" font-size=\"11\">" + TickLabel(v, step) +
           "</text>\n";
  }
  // Category axis: every label while they fit, else every n-th (n of 1, 2, 5, 10, 20, ...) counted from 1,
  // so numbered categories show round numbers, and the first unless it would touch the second.
  const double needed = std::ceil(24.0 / std::max(1.0, SlotWidth()));
  // A label is given 24 pixels. With 100 categories at width 900 a slot is 6.8 wide, so needed is
  // 4 and every goes 1, 2, 5: the labels stand at the 1st, 5th, 10th and so on.
  size_t every = 1;
  for (size_t power = 1; static_cast<double>(every) < needed; power *= 10)
    for (size_t factor : {size_t{1}, size_t{2}, size_t{5}})
      if (static_cast<double>(every) < needed) every = factor * power;
  for (size_t i = 0; i < categories_.size(); ++i) {
    if (i == 0 ? every == 2 : (i + 1) % every != 0) continue;
    svg += "<text x=\"" + Number(X(i)) + "\" y=\"" + Number(height_ - kBottom + 16) +
           "\" text-anchor=\"middle\" font-size=\"11\">" + Escape(categories_[i]) + "</text>\n";
  }
  svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(width_ - kRight) + "\" y1=\"" +
         Number(height_ - kBottom) + "\" y2=\"" + Number(height_ - kBottom) + "\" stroke=\"black\"/>\n";
  svg += "<text x=\"" + Number((kLeft + width_ - kRight) / 2) + "\" y=\"" + Number(height_ - 18.0) +
         "\" text-anchor=\"middle\" font-size=\"12\">" + Escape(xLabel_) + "</text>\n";
  svg += "<text transform=\"translate(18 " + Number((kTop + height_ - kBottom) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\" font-size=\"12\">" + Escape(yLabel_) + "</text>\n";
  svg += body_;
  // Each legend takes 18 pixels; after two of them legendY is 96 and the mark labels start no
  // higher than 108.
  double legendY = kTop;
  for (const auto& [colour, legend] : legends_) {
    svg += "<rect x=\"" + Number(width_ - kRight + 10) + "\" y=\"" + Number(legendY) +
           "\" width=\"12\" height=\"12\" fill=\"" + colour + "\"/><text x=\"" +
           Number(width_ - kRight + 27) + "\" y=\"" + Number(legendY + 10) + "\" font-size=\"11\">" +
           Escape(legend) + "</text>\n";
    legendY += 18;
  }
  svg += MarkLabels(legendY + 12);
  svg += "</svg>\n";
  return svg;
}

bool SvgChart::Write(const std::filesystem::path& path) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << Text();
  // Closing before the test makes a failed last flush count; a file that did not open has already
  // left the stream in its failed state.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace app
