// Draws the screens' images into a folder (resources/images): each at the phone's scale 2 as
// NAME@2x.png and at scale 1 as NAME.png. Every image is our own drawing.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/FontBook.h"
#include "platform/uikit/UIFont.h"

namespace {

struct Rgb {
    double r, g, b, a = 1;
};

const Rgb kGold{1.0, 0.74, 0.1};
const Rgb kGrey{0.78, 0.78, 0.78};
const Rgb kBlue{0.16, 0.5, 0.86};
const Rgb kGreen{0.2, 0.66, 0.38};
const Rgb kOrange{0.96, 0.55, 0.15};
const Rgb kWhite{1, 1, 1};

void set(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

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
    double a = left ? w * 0.7 : w * 0.3, b = left ? w * 0.3 : w * 0.7;
    cairo_move_to(cr, a, h * 0.2);
    cairo_line_to(cr, b, h * 0.5);
    cairo_line_to(cr, a, h * 0.8);
    cairo_stroke(cr);
}

void checkBox(cairo_t* cr, double w, double h, bool checked, bool over) {
    rounded(cr, 1, 1, w - 2, h - 2, 4);
    set(cr, checked ? kBlue : kWhite);
    cairo_fill_preserve(cr);
    set(cr, over ? kBlue : Rgb{0.55, 0.55, 0.55});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (!checked) return;
    set(cr, kWhite);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, w * 0.25, h * 0.52);
    cairo_line_to(cr, w * 0.43, h * 0.7);
    cairo_line_to(cr, w * 0.76, h * 0.3);
    cairo_stroke(cr);
}

void pill(cairo_t* cr, double w, double h, Rgb fill) {
    rounded(cr, 0.5, 0.5, w - 1, h - 1, std::min(8.0, h / 2));
    set(cr, fill);
    cairo_fill(cr);
}

void badge(cairo_t* cr, double w, double h, Rgb fill, const std::string& label) {
    rounded(cr, 1, 1, w - 2, h - 2, w / 5);
    set(cr, fill);
    cairo_fill(cr);
    text(cr, label, h * 0.42, true, w, h, kWhite);
}

void picture(cairo_t* cr, double w, double h) {
    set(cr, {0.86, 0.9, 0.95});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    set(cr, {0.55, 0.7, 0.5});
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, w * 0.35, h * 0.45);
    cairo_line_to(cr, w * 0.6, h * 0.75);
    cairo_line_to(cr, w * 0.75, h * 0.6);
    cairo_line_to(cr, w, h);
    cairo_fill(cr);
    set(cr, kGold);
    cairo_arc(cr, w * 0.75, h * 0.28, std::min(w, h) * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
}

void play(cairo_t* cr, double w, double h) {
    set(cr, {0, 0, 0, 0.55});
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, kWhite);
    double s = std::min(w, h) * 0.22;
    cairo_move_to(cr, w / 2 - s * 0.7, h / 2 - s);
    cairo_line_to(cr, w / 2 + s, h / 2);
    cairo_line_to(cr, w / 2 - s * 0.7, h / 2 + s);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void floppy(cairo_t* cr, double w, double h, Rgb c) {
    rounded(cr, 3, 3, w - 6, h - 6, 3);
    set(cr, c);
    cairo_fill(cr);
    set(cr, kWhite);
    cairo_rectangle(cr, w * 0.3, 5, w * 0.4, h * 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.25, h * 0.55, w * 0.5, h * 0.3);
    cairo_fill(cr);
}

struct Image {
    std::string name;
    double width, height;
    std::function<void(cairo_t*, double, double)> draw;
};

std::vector<Image> images() {
    std::vector<Image> list;
    for (int level = 0; level <= 5; ++level) {
        list.push_back({"qw_" + std::to_string(level) + "星.png", 90, 18,
                        [level](cairo_t* cr, double, double h) {
                            for (int i = 0; i < 5; ++i)
                                star(cr, 9 + i * 18, h / 2, 8, i < level ? kGold : kGrey);
                        }});
    }
    auto add = [&](std::string name, double w, double h,
                   std::function<void(cairo_t*, double, double)> draw) {
        list.push_back({std::move(name), w, h, std::move(draw)});
    };
    add("login_selected.png", 20, 20,
        [](cairo_t* cr, double w, double h) { checkBox(cr, w, h, true, false); });
    add("login_noselected.png", 20, 20,
        [](cairo_t* cr, double w, double h) { checkBox(cr, w, h, false, false); });
    add("btn_check_bg_n.png", 24, 24,
        [](cairo_t* cr, double w, double h) { checkBox(cr, w, h, false, false); });
    add("btn_check_bg_o.png", 24, 24,
        [](cairo_t* cr, double w, double h) { checkBox(cr, w, h, false, true); });
    add("btn_checked_bg_n.png", 24, 24,
        [](cairo_t* cr, double w, double h) { checkBox(cr, w, h, true, false); });
    add("btn_checked_bg_o.png", 24, 24,
        [](cairo_t* cr, double w, double h) { checkBox(cr, w, h, true, true); });
    add("后退按钮.png", 50, 30, [](cairo_t* cr, double w, double h) {
        pill(cr, w, h, {0, 0, 0, 0.25});
        chevron(cr, w * 0.5, h, true, kWhite, 2.5);
    });
    add("backP.png", 30, 30,
        [](cairo_t* cr, double w, double h) { chevron(cr, w, h, true, kBlue, 3); });
    add("arrowGray.png", 10, 14, [](cairo_t* cr, double w, double h) {
        chevron(cr, w, h, false, {0.6, 0.6, 0.6}, 2);
    });
    add("arrowWhite.png", 10, 14,
        [](cairo_t* cr, double w, double h) { chevron(cr, w, h, false, kWhite, 2); });
    add("37x-Checkmark.png", 37, 37, [](cairo_t* cr, double w, double h) {
        set(cr, kWhite);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w * 0.18, h * 0.52);
        cairo_line_to(cr, w * 0.42, h * 0.76);
        cairo_line_to(cr, w * 0.84, h * 0.26);
        cairo_stroke(cr);
    });
    add("qwj_challenge_btn_bg_normal.png", 140, 44,
        [](cairo_t* cr, double w, double h) { pill(cr, w, h, kOrange); });
    add("qwj_challenge_btn_bg_pressed.png", 140, 44, [](cairo_t* cr, double w, double h) {
        pill(cr, w, h, {0.8, 0.42, 0.08});
    });
    add("bar_button_item.png", 50, 30, [](cairo_t* cr, double w, double h) {
        pill(cr, w, h, {0.2, 0.45, 0.75});
    });
    add("bar_button_item_s.png", 50, 30, [](cairo_t* cr, double w, double h) {
        pill(cr, w, h, {0.12, 0.3, 0.55});
    });
    add("选项.png", 260, 40, [](cairo_t* cr, double w, double h) {
        rounded(cr, 1, 1, w - 2, h - 2, 8);
        set(cr, kWhite);
        cairo_fill_preserve(cr);
        set(cr, kGrey);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    add("选项点击.png", 260, 40, [](cairo_t* cr, double w, double h) {
        pill(cr, w, h, {0.55, 0.78, 0.98});
    });
    // The letter is the button's own title, drawn in black over a light disc.
    add("qw_A按钮.png", 40, 40, [](cairo_t* cr, double w, double h) {
        set(cr, {0.62, 0.8, 0.98});
        cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
        cairo_fill_preserve(cr);
        set(cr, kBlue);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    add("qw_right.png", 26, 26, [](cairo_t* cr, double w, double h) {
        set(cr, kGreen);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w * 0.2, h * 0.55);
        cairo_line_to(cr, w * 0.42, h * 0.78);
        cairo_line_to(cr, w * 0.82, h * 0.25);
        cairo_stroke(cr);
    });
    add("qw_wrong.png", 26, 26, [](cairo_t* cr, double w, double h) {
        set(cr, {0.86, 0.2, 0.2});
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w * 0.25, h * 0.25);
        cairo_line_to(cr, w * 0.75, h * 0.75);
        cairo_move_to(cr, w * 0.75, h * 0.25);
        cairo_line_to(cr, w * 0.25, h * 0.75);
        cairo_stroke(cr);
    });
    add("竖线_分割线.png", 1, 30, [](cairo_t* cr, double w, double h) {
        set(cr, kGrey);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    });
    add("导航背景.png", 320, 44, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.6, 0.95);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.42, 0.8);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    add("icon_save.png", 30, 30, [](cairo_t* cr, double w, double h) {
        floppy(cr, w, h, {0.55, 0.55, 0.55});
    });
    add("icon_save_active.png", 30, 30,
        [](cairo_t* cr, double w, double h) { floppy(cr, w, h, kBlue); });
    add("zx.png", 40, 40, [](cairo_t* cr, double w, double h) { badge(cr, w, h, kGreen, "问"); });
    add("zxfk.png", 40, 40,
        [](cairo_t* cr, double w, double h) { badge(cr, w, h, kOrange, "馈"); });
    add("nc.png", 40, 40, [](cairo_t* cr, double w, double h) { badge(cr, w, h, kBlue, "名"); });
    add("image.png", 60, 60, picture);
    add("thumb_pic.png", 60, 60, picture);
    add("video_preview.png", 120, 90, [](cairo_t* cr, double w, double h) {
        picture(cr, w, h);
        play(cr, w, h);
    });
    add("video.png", 40, 40, play);
    return list;
}

bool write(const Image& image, const std::filesystem::path& folder, double scale) {
    int w = static_cast<int>(std::ceil(image.width * scale));
    int h = static_cast<int>(std::ceil(image.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    image.draw(cr, image.width, image.height);
    cairo_destroy(cr);
    std::string name = image.name;
    if (scale > 1) name.insert(name.rfind('.'), "@2x");
    bool ok = cairo_surface_write_to_png(surface, (folder / name).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int written = 0;
    for (const auto& image : images()) {
        for (double scale : {1.0, 2.0}) {
            if (!write(image, folder, scale)) {
                std::fprintf(stderr, "cannot write %s\n", image.name.c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("%d images in %s\n", written, folder.c_str());
    return 0;
}
