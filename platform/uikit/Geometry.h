#pragma once

#include <string>

// The framework's plain geometry values, in points.
struct CGPoint {
    double x = 0;
    double y = 0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    double width = 0;
    double height = 0;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    bool operator==(const CGRect&) const = default;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    // Edges at the origin count as inside, the far edges do not.
    bool contains(CGPoint p) const {
        return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    bool intersects(const CGRect& other) const;
    CGRect intersection(const CGRect& other) const;
    // Whether the other lies wholly within this one.
    bool encloses(const CGRect& other) const {
        return other.minX() >= minX() && other.minY() >= minY() && other.maxX() <= maxX() &&
               other.maxY() <= maxY();
    }
    // The smallest rectangle around both; an empty one adds nothing.
    CGRect unionWith(const CGRect& other) const;
};

struct UIEdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};

// A UTF-16 range, as text delegates see it.
struct NSRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const NSRange&) const = default;
};

// Layout and drawing take lengths and coordinates that are finite and within these bounds;
// anything else (a runaway frame, a number out of an interface file) is held at them.
namespace geometry_bounds {
inline constexpr double kMaxCoordinate = 100000;
inline constexpr double kMinFontSize = 1;
inline constexpr double kMaxFontSize = 500;
inline constexpr double kMaxShadowRadius = 50;

// Not a number gives the low bound.
inline double clamped(double value, double low, double high) {
    if (!(value >= low)) return low;
    return value > high ? high : value;
}
inline double coordinate(double value) {
    return value != value ? 0 : clamped(value, -kMaxCoordinate, kMaxCoordinate);
}
inline double length(double value) {
    return clamped(value, 0, kMaxCoordinate);
}
inline double fontSize(double value) {
    return clamped(value, kMinFontSize, kMaxFontSize);
}
// Origin held within bounds, negative or runaway sizes as 0 or the bound.
CGRect rect(const CGRect& r);
}  // namespace geometry_bounds

inline CGRect CGRectMake(double x, double y, double w, double h) {
    return {{x, y}, {w, h}};
}
inline CGPoint CGPointMake(double x, double y) {
    return {x, y};
}
inline CGSize CGSizeMake(double w, double h) {
    return {w, h};
}
inline UIEdgeInsets UIEdgeInsetsMake(double t, double l, double b, double r) {
    return {t, l, b, r};
}
inline NSRange NSMakeRange(std::size_t location, std::size_t length) {
    return {location, length};
}

// An affine transform [a b; c d] + (tx, ty), applied about the view's centre.
struct CGAffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const CGAffineTransform&) const = default;

    static CGAffineTransform identity() { return {}; }
    static CGAffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static CGAffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static CGAffineTransform rotation(double radians);
    // This transform followed by other.
    CGAffineTransform concat(const CGAffineTransform& other) const;
    bool isIdentity() const { return *this == identity(); }
    // The parts a renderer and tests read back.
    double rotationAngle() const;
    double scaleX() const;
    double scaleY() const;
    CGPoint apply(CGPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

std::string describe(const CGRect& rect);
