#include "editing/HandleGeometry.h"

#include <cmath>

#include "render/CurveSampling.h"

namespace sorine {

namespace {

// Each held as the extended value nearest to the expression.
constexpr long double kHalfTurn = 3.14159L;
constexpr long double kDegreesPerRadian = 180.0L / 3.141592L;
constexpr long double kRadiansPerDegree = 3.141592L / 180.0L;

// A fraction above one half is raised to the next whole number.
double roundUpLargeFraction(double v) {
  const double whole = std::trunc(v);
  return v - whole > 0.5 ? whole + 1 : v;
}

// Moves the dragged handle (dx, dy) to the pointer and swings the partner (px, py) opposite.
void swing(const TBItem& node, int32_t& draggedX, int32_t& draggedY, int32_t& partnerX,
           int32_t& partnerY, double x, double y) {
  const double ax = node.X, ay = node.Y;
  const double ox = partnerX, oy = partnerY;
  draggedX = truncToPixel(x);
  draggedY = truncToPixel(y);
  const double length = lngs(ox - ax, oy - ay);
  // The angle, in degrees and in radians, is a 64-bit value like every intermediate: the product
  // is formed in extended precision and rounded before cos and sin (extended too) take it.
  double theta = degs(ax - x, ay - y);
  if (theta < 0) theta = theta + 360.0;
  const long double r = static_cast<double>(theta * kRadiansPerDegree);
  partnerX = truncToPixel(static_cast<double>(ax + std::cos(r) * length));
  partnerY = truncToPixel(static_cast<double>(ay + std::sin(r) * length));
}

}  // namespace

double lngs(double dx, double dy) {
  const long double ldx = dx, ldy = dy;
  const double r = static_cast<double>(std::sqrt(ldx * ldx + ldy * ldy));
  return roundUpLargeFraction(r);
}

double degs(double dx, double dy) {
  if (dx == 0) return dy > 0 ? 90.0 : 270.0;
  const long double slope = static_cast<long double>(dy) / dx;
  const double a = static_cast<double>(dx > 0 ? std::atan(slope) : std::atan(slope) + kHalfTurn);
  const double theta = static_cast<double>(a * kDegreesPerRadian);
  return roundUpLargeFraction(theta);
}

void swingH0ToH1(TBItem& node, double x, double y) {
  swing(node, node.H0X, node.H0Y, node.H1X, node.H1Y, x, y);
}

void swingH1ToH0(TBItem& node, double x, double y) {
  swing(node, node.H1X, node.H1Y, node.H0X, node.H0Y, x, y);
}

}  // namespace sorine
