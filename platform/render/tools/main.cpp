// Draws the images of a list (scripts/images.json) into a folder (resources/images): each at the
// phone's scale 2 as NAME@2x.png and at scale 1 as NAME.png. Every image is our own drawing. With
// a resources folder, first checks that every image its interface files name is in the list.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/render/FontBook.h"
#include "platform/uikit/InterfaceImages.h"
#include "platform/uikit/UIFont.h"

namespace {

// Parts run from 0 to 1, as cairo takes them. The alpha defaults to 1, so a colour given as three
// numbers is opaque.
struct Rgb {
    double r, g, b, a = 1;
};

const Rgb kGold{1.0, 0.74, 0.1};
const Rgb kGrey{0.78, 0.78, 0.78};
const Rgb kBlue{0.16, 0.5, 0.86};
const Rgb kWhite{1, 1, 1};

void set(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Adds a closed path and leaves filling or stroking to the caller. The radius is used as given, so
// callers must keep it within half of each side.
void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Walks ten points, 36 degrees apart, that alternate between the outer radius and 0.45 of it: an
// outer radius of 8 gives inner points at 3.6. The start at -90 degrees puts a tip at the top,
// since y grows downwards.
void star(cairo_t* cr, double cx, double cy, double outer, Rgb color) {
    for (int i = 0; i < 10; ++i) {
        double radius = i % 2 ? outer * 0.45 : outer;
        double angle = -M_PI / 2 + i * M_PI / 5;
        double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    set(cr, color);
    cairo_fill(cr);
}

// Centres the string in a w by h box by its measured width and line height. A string wider than
// the box starts at a negative x and is cut off by the image's edge.
void text(cairo_t* cr, const std::string& s, double size, bool bold, double w, double h, Rgb c) {
    UIFont font(bold ? "System-Bold" : "System", size, bold);
    const FontBook& book = *FontBook::shared();
    set(cr, c);
    book.drawLine(cr, font, s, (w - book.widthOfText(font, s)) / 2,
                  (h - book.lineHeight(font)) / 2);
}

void chevron(cairo_t* cr, double w, double h, bool left, Rgb c, double width) {
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // a is the x of both ends and b that of the tip. Pointing left at a width of 10, the ends are
    // at 7 and the tip at 3.
    double a = left ? w * 0.7 : w * 0.3, b = left ? w * 0.3 : w * 0.7;
    cairo_move_to(cr, a, h * 0.2);
    cairo_line_to(cr, b, h * 0.5);
    cairo_line_to(cr, a, h * 0.8);
    cairo_stroke(cr);
}

void checkBox(cairo_t* cr, double w, double h, bool checked, bool over) {
    // The inset of 1 leaves room for the outer half of the 1.5 wide outline, which would otherwise
    // be cut off at the image's edge.
    rounded(cr, 1, 1, w - 2, h - 2, 4);
    set(cr, checked ? kBlue : kWhite);
    // Preserving the path lets the outline below reuse it; a plain fill would clear it.
    cairo_fill_preserve(cr);
    set(cr, over ? kBlue : Rgb{0.55, 0.55, 0.55});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The tick is white, so it is drawn only on the blue fill of a checked box.
    if (!checked) return;
    set(cr, kWhite);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, w * 0.25, h * 0.52);
    cairo_line_to(cr, w * 0.43, h * 0.7);
    cairo_line_to(cr, w * 0.76, h * 0.3);
    cairo_stroke(cr);
}

void pill(cairo_t* cr, double w, double h, Rgb fill) {
    // The corner radius is 8 until the height falls below 16, then half the height.
    rounded(cr, 0.5, 0.5, w - 1, h - 1, std::min(8.0, h / 2));
    set(cr, fill);
    cairo_fill(cr);
}

void badge(cairo_t* cr, double w, double h, Rgb fill, const std::string& label) {
    rounded(cr, 1, 1, w - 2, h - 2, w / 5);
    set(cr, fill);
    cairo_fill(cr);
    // The label goes on after the panel so as to lie over it. Its size follows the height: 50 high
    // gives a size of 21.
    text(cr, label, h * 0.42, true, w, h, kWhite);
}

void picture(cairo_t* cr, double w, double h) {
    set(cr, {0.86, 0.9, 0.95});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    set(cr, {0.55, 0.7, 0.5});
    // The outline is left open because cairo_fill closes it along the bottom edge by itself.
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, w * 0.35, h * 0.45);
    cairo_line_to(cr, w * 0.6, h * 0.75);
    cairo_line_to(cr, w * 0.75, h * 0.6);
    cairo_line_to(cr, w, h);
    cairo_fill(cr);
    set(cr, kGold);
    // Each fill clears the path, so this arc starts afresh and is not joined to the shape below.
    cairo_arc(cr, w * 0.75, h * 0.28, std::min(w, h) * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
}

void play(cairo_t* cr, double w, double h) {
    set(cr, {0, 0, 0, 0.55});
    // Taking 1 off the radius keeps the disc's smoothed edge inside the image.
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, kWhite);
    // At 100 by 100, s is 22: the triangle's back edge is at x 34.6 and its tip at 72. The tip
    // reaches further from the middle than the back does, which makes the triangle look centred.
    double s = std::min(w, h) * 0.22;
    cairo_move_to(cr, w / 2 - s * 0.7, h / 2 - s);
    cairo_line_to(cr, w / 2 + s, h / 2);
    cairo_line_to(cr, w / 2 - s * 0.7, h / 2 + s);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void floppy(cairo_t* cr, double w, double h, Rgb c) {
    // The margins of 3 are fixed while the white parts are mostly proportional, so the image has
    // to be well over 6 in each direction.
    rounded(cr, 3, 3, w - 6, h - 6, 3);
    set(cr, c);
    cairo_fill(cr);
    set(cr, kWhite);
    cairo_rectangle(cr, w * 0.3, 5, w * 0.4, h * 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.25, h * 0.55, w * 0.5, h * 0.3);
    cairo_fill(cr);
}

// Reads a colour as an array of numbers. A missing key, fewer than three parts or a part that is
// no number gives the fallback for the whole colour. A fourth number is the alpha, so [1, 0, 0,
// 0.5] is half-transparent red, and anything beyond that is ignored.
Rgb colour(const json& shape, const char* key, Rgb fallback = kWhite) {
    auto found = shape.find(key);
    if (found == shape.end() || !found->is_array() || found->size() < 3) return fallback;
    for (const auto& part : *found)
        if (!part.is_number()) return fallback;
    Rgb c{(*found)[0].get<double>(), (*found)[1].get<double>(), (*found)[2].get<double>()};
    if (found->size() > 3) c.a = (*found)[3].get<double>();
    return c;
}

// A value of another type counts as missing: a number written as a string gives the fallback.
double number(const json& shape, const char* key, double fallback) {
    auto found = shape.find(key);
    return found != shape.end() && found->is_number() ? found->get<double>() : fallback;
}

// Only a JSON true counts; a missing key, a 1 or a string reads as false.
bool flag(const json& shape, const char* key) {
    auto found = shape.find(key);
    return found != shape.end() && found->is_boolean() && found->get<bool>();
}

// A missing or non-string value becomes an empty string, which is how readList notices an entry
// without a name.
std::string words(const json& shape, const char* key) {
    auto found = shape.find(key);
    return found != shape.end() && found->is_string() ? found->get<std::string>() : "";
}

// Three bars on a round button, darker while pressed.
void menuIcon(cairo_t* cr, double w, double h, bool pressed) {
    set(cr, pressed ? Rgb{0, 0, 0, 0.45} : Rgb{0, 0, 0, 0.2});
    // The button's edge stays 6 inside the nearer sides of the image.
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 6, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, kWhite);
    // The bars lie 6 apart around the middle: in an image 44 high their centres are at 16, 22 and
    // 28. Each is 3 high with a radius of 1.5, which makes the ends round, and starting at 0.32
    // with a width of 0.36 centres it.
    for (int i = -1; i <= 1; ++i) {
        rounded(cr, w * 0.32, h / 2 + i * 6 - 1.5, w * 0.36, 3, 1.5);
        cairo_fill(cr);
    }
}

// A subject's card: a coloured panel with an open book drawn in its upper half.
void subjectCard(cairo_t* cr, double w, double h, Rgb color) {
    rounded(cr, 2, 2, w - 4, h - 4, 12);
    set(cr, color);
    cairo_fill(cr);
    set(cr, {1, 1, 1, 0.9});
    // The book's height follows the card, but its pages reach a fixed 32 to each side of the
    // middle, so a card needs to be more than 64 wide to hold it.
    double top = h * 0.16, bottom = h * 0.42, middle = w / 2;
    // One outline covers both pages: from the top of the spine out along the left page, down and
    // back to the spine, then the mirror image on the right.
    cairo_move_to(cr, middle, top + 4);
    cairo_curve_to(cr, middle - 12, top - 2, middle - 26, top, middle - 32, top + 4);
    cairo_line_to(cr, middle - 32, bottom);
    cairo_curve_to(cr, middle - 26, bottom - 4, middle - 12, bottom - 6, middle, bottom);
    cairo_curve_to(cr, middle + 12, bottom - 6, middle + 26, bottom - 4, middle + 32, bottom);
    cairo_line_to(cr, middle + 32, top + 4);
    cairo_curve_to(cr, middle + 26, top, middle + 12, top - 2, middle, top + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    set(cr, color);
    // The spine is drawn in the panel's own colour, so it looks like a gap between the white
    // pages.
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, middle, top + 4);
    cairo_line_to(cr, middle, bottom);
    cairo_stroke(cr);
}

// A triangle pointing down, as on a drop-down box.
void dropArrow(cairo_t* cr, double w, double h, Rgb color) {
    cairo_move_to(cr, 1, 2);
    cairo_line_to(cr, w - 1, 2);
    cairo_line_to(cr, w / 2, h - 1);
    cairo_close_path(cr);
    set(cr, color);
    cairo_fill(cr);
}

using Polyline = std::vector<std::pair<double, double>>;

// Round-capped lines in the shape's colour through points given as parts of the width and height.
void strokes(cairo_t* cr, double w, double h, const json& s, double lineWidth,
             const std::vector<Polyline>& lines, bool roundJoins = false) {
    set(cr, colour(s, "color"));
    // The shape's own lineWidth wins over the default that the caller passes.
    cairo_set_line_width(cr, number(s, "lineWidth", lineWidth));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (roundJoins) cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto& line : lines) {
        // Each line begins with its own move, so separate lines are not joined. A line must have
        // at least one point, since front() is read unchecked.
        cairo_move_to(cr, w * line.front().first, h * line.front().second);
        for (size_t i = 1; i < line.size(); ++i)
            cairo_line_to(cr, w * line[i].first, h * line[i].second);
    }
    // One stroke for all lines paints crossings once, so a half-transparent colour does not get
    // darker where they meet.
    cairo_stroke(cr);
}

using Shape = std::function<void(cairo_t*, double, double, const json&)>;

// The shapes a list may draw, by name.
const std::map<std::string, Shape>& shapes() {
    // Built on the first call and kept. readList checks names against this table and drawImage
    // looks them up in it, so a shape added here is at once accepted in a list.
    static const std::map<std::string, Shape> table = {
        {"stars",
         [](cairo_t* cr, double, double h, const json& s) {
             // lit may be a fraction, and a star that is partly lit is drawn whole: 3.5 gives four
             // gold stars. The centres are fixed at x 9, 27, 45, 63 and 81 with a radius of 8, so
             // the image should be about 90 wide whatever its height.
             double lit = number(s, "lit", 0);
             for (int i = 0; i < 5; ++i) star(cr, 9 + i * 18, h / 2, 8, i < lit ? kGold : kGrey);
         }},
        {"checkBox",
         [](cairo_t* cr, double w, double h, const json& s) {
             checkBox(cr, w, h, flag(s, "checked"), flag(s, "over"));
         }},
        {"pill", [](cairo_t* cr, double w, double h,
                    const json& s) { pill(cr, w, h, colour(s, "color")); }},
        {"chevron",
         [](cairo_t* cr, double w, double h, const json& s) {
             // widthPart squeezes the chevron into the left part of the image: 0.5 of a width of
             // 20 draws it within the first 10.
             chevron(cr, w * number(s, "widthPart", 1), h, flag(s, "left"), colour(s, "color"),
                     number(s, "lineWidth", 2));
         }},
        {"downArrow",
         [](cairo_t* cr, double w, double h, const json& s) {
             // A shaft with its head at the bottom, as a pull-down arrow points.
             strokes(cr, w, h, s, 3,
                     {{{0.5, 0.12}, {0.5, 0.86}}, {{0.18, 0.62}, {0.5, 0.86}, {0.82, 0.62}}}, true);
         }},
        {"tick",
         [](cairo_t* cr, double w, double h, const json& s) {
             // Points are parts of the size, so the tick keeps its place at any size, while the
             // line width stays the same.
             strokes(cr, w, h, s, 4, {{{0.18, 0.52}, {0.42, 0.76}, {0.84, 0.26}}});
         }},
        {"cross",
         [](cairo_t* cr, double w, double h, const json& s) {
             strokes(cr, w, h, s, 4, {{{0.25, 0.25}, {0.75, 0.75}}, {{0.75, 0.25}, {0.25, 0.75}}});
         }},
        {"outline",
         [](cairo_t* cr, double w, double h, const json& s) {
             // Filled first and outlined second, so that the inner half of the outline is not
             // covered by the fill.
             rounded(cr, 1, 1, w - 2, h - 2, 8);
             set(cr, colour(s, "fill"));
             cairo_fill_preserve(cr);
             set(cr, colour(s, "stroke", kGrey));
             cairo_set_line_width(cr, 1.5);
             cairo_stroke(cr);
         }},
        {"disc",
         [](cairo_t* cr, double w, double h, const json& s) {
             set(cr, colour(s, "color"));
             cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
             cairo_fill(cr);
         }},
        {"text",
         [](cairo_t* cr, double w, double h, const json& s) {
             // The text is always bold; a list sets only its words, size and colour.
             text(cr, words(s, "text"), number(s, "size", 17), true, w, h, colour(s, "color"));
         }},
        {"fill",
         [](cairo_t* cr, double w, double h, const json& s) {
             set(cr, colour(s, "color"));
             cairo_rectangle(cr, 0, 0, w, h);
             cairo_fill(cr);
         }},
        {"gradient",
         [](cairo_t* cr, double w, double h, const json& s) {
             Rgb top = colour(s, "top"), bottom = colour(s, "bottom");
             cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
             // The stops take only red, green and blue, so an alpha given for top or bottom has no
             // effect.
             cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
             cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
             cairo_set_source(cr, p);
             cairo_rectangle(cr, 0, 0, w, h);
             cairo_fill(cr);
             // The context holds its own reference to the pattern as its source; this gives up
             // only the one from its creation.
             cairo_pattern_destroy(p);
         }},
        {"floppy", [](cairo_t* cr, double w, double h,
                      const json& s) { floppy(cr, w, h, colour(s, "color")); }},
        {"badge", [](cairo_t* cr, double w, double h,
                     const json& s) { badge(cr, w, h, colour(s, "color"), words(s, "label")); }},
        {"picture", [](cairo_t* cr, double w, double h, const json&) { picture(cr, w, h); }},
        {"play", [](cairo_t* cr, double w, double h, const json&) { play(cr, w, h); }},
        {"menuIcon", [](cairo_t* cr, double w, double h,
                        const json& s) { menuIcon(cr, w, h, flag(s, "pressed")); }},
        {"subjectCard", [](cairo_t* cr, double w, double h,
                           const json& s) { subjectCard(cr, w, h, colour(s, "color")); }},
        {"dropArrow", [](cairo_t* cr, double w, double h,
                         const json& s) { dropArrow(cr, w, h, colour(s, "color")); }},
    };
    return table;
}

// Width and height are in points, before the scale is applied. draw is the array of shapes, in
// painting order.
struct Image {
    std::string name;
    double width = 0, height = 0;
    json draw;
};

// The list's images; a problem names the entry that is wrong.
std::vector<Image> readList(const std::filesystem::path& path, std::string& problem) {
    // Stops at the first bad entry and returns no images, with problem set. A list with no entries
    // is valid and also returns none, so callers must test problem, not the result.
    auto text = Files::read(path);
    auto list = text ? Json::parse(*text) : std::nullopt;
    if (!list || !list->is_object() || !(*list)["images"].is_array()) {
        problem = path.string() + ": no list of images";
        return {};
    }
    std::vector<Image> images;
    for (const auto& entry : (*list)["images"]) {
        Image image{words(entry, "name"), 0, 0, entry.value("draw", json::array())};
        // A missing or malformed size leaves width and height at 0, which the check below rejects.
        const json size = entry.value("size", json());
        if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number()) {
            image.width = size[0].get<double>();
            image.height = size[1].get<double>();
        }
        // An entry without draw gets an empty array and passes as a blank image. Unknown shape
        // names are turned down here, before anything is drawn.
        bool known = image.draw.is_array();
        for (const auto& shape : image.draw) known = known && shapes().count(words(shape, "shape"));
        if (image.name.empty() || image.width <= 0 || image.height <= 0 || !known) {
            problem = path.string() + ": a bad entry: " + Json::write(entry);
            return {};
        }
        images.push_back(std::move(image));
    }
    return images;
}

void drawImage(cairo_t* cr, const Image& image) {
    // Later shapes cover earlier ones. at() throws for an unknown name, which readList has already
    // ruled out.
    for (const auto& shape : image.draw)
        shapes().at(words(shape, "shape"))(cr, image.width, image.height, shape);
}

bool write(const Image& image, const std::filesystem::path& folder, double scale) {
    // Rounds up so that no part of a fractional size is lost: a width of 15.5 gives 16 pixels at
    // scale 1 and 31 at scale 2.
    int w = static_cast<int>(std::ceil(image.width * scale));
    int h = static_cast<int>(std::ceil(image.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // With the scale on the context, the shapes draw in points and need not know which size is
    // being written.
    cairo_scale(cr, scale, scale);
    drawImage(cr, image);
    cairo_destroy(cr);
    std::string name = image.name;
    if (scale > 1) name.insert(name.rfind('.'), "@2x");
    // A surface that cairo could not create carries its error along and reports it here, so this
    // one test covers that case as well as a failed file.
    bool ok = cairo_surface_write_to_png(surface, (folder / name).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

// Returns 2 for wrong arguments, 1 for a bad list, a missing image or a failed write, and 0 on
// success. List and resources are checked before the first file is written.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s LIST FOLDER [RESOURCES]\n", argv[0]);
        return 2;
    }
    std::string problem;
    std::vector<Image> images = readList(argv[1], problem);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    if (argc == 4) {
        std::set<std::string> listed;
        for (const auto& image : images) listed.insert(image.name);
        // Counts on instead of stopping at the first, so one run reports every missing name.
        int missing = 0;
        for (const auto& name : InterfaceImages::named(argv[3])) {
            if (listed.count(name)) continue;
            std::fprintf(stderr, "an interface file names %s, which is not in the list\n",
                         name.c_str());
            ++missing;
        }
        if (missing) return 1;
    }
    std::filesystem::path folder = argv[2];
    std::error_code error;
    // The error is not looked at here: if the folder cannot be made, the first write into it fails
    // and is reported.
    std::filesystem::create_directories(folder, error);
    int written = 0;
    for (const auto& image : images) {
        for (double scale : {1.0, 2.0}) {
            if (!write(image, folder, scale)) {
                std::fprintf(stderr, "cannot write %s\n", image.name.c_str());
                return 1;
            }
            // Counts files, not images: 10 images print as 20.
            ++written;
        }
    }
    std::printf("%d images in %s\n", written, folder.c_str());
    return 0;
}
