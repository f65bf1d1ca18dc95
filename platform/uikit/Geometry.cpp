/*
 * Does the arithmetic behind the plain geometry values: clamping, overlap and union of rectangles,
 * and composing and reading back affine transforms. Every function returns a new value and changes
 * none of its inputs.
 */
#include "platform/uikit/Geometry.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/foundation/NumberText.h"
CGRect geometry_bounds::rect(const CGRect& r) {
    return {{coordinate(r.origin.x), coordinate(r.origin.y)},
            {length(r.size.width), length(r.size.height)}};
}

bool CGRect::intersects(const CGRect& other) const {
    return !intersection(other).isEmpty();
}

// Rectangles that merely touch give the empty rectangle: spans 0 to 10 and 10 to 20 yield x0 = x1
// = 10, so intersects is false for them.
CGRect CGRect::intersection(const CGRect& other) const {
    double x0 = std::max(minX(), other.minX());
    double y0 = std::max(minY(), other.minY());
    double x1 = std::min(maxX(), other.maxX());
    double y1 = std::min(maxY(), other.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

CGRect CGRect::unionWith(const CGRect& other) const {
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    double x0 = std::min(minX(), other.minX()), y0 = std::min(minY(), other.minY());
    double x1 = std::max(maxX(), other.maxX()), y1 = std::max(maxY(), other.maxY());
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

CGAffineTransform CGAffineTransform::rotation(double radians) {
    double cs = std::cos(radians);
    double sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

// Order matters: a translation by (10, 0) followed by a scale of 2 gives tx = 10 * 2 = 20, while
// the reverse order keeps tx = 10.
CGAffineTransform CGAffineTransform::concat(const CGAffineTransform& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

double CGAffineTransform::rotationAngle() const {
    return std::atan2(b, a);
}
// A length has no sign, so a scale of (-1, 1) reads back as scaleX 1 with a rotation angle of pi.
double CGAffineTransform::scaleX() const {
    return std::hypot(a, b);
}
double CGAffineTransform::scaleY() const {
    return std::hypot(c, d);
}

namespace {
std::string number(double v) {
    return NumberText::format(v, 6);
}
}  // namespace

std::string describe(const CGRect& r) {
    return "(" + number(r.origin.x) + "," + number(r.origin.y) + "," + number(r.size.width) + "," +
           number(r.size.height) + ")";
}
