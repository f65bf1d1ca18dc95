#pragma once

#include <litehtml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class HtmlImages;
class UIFont;

// litehtml's side of a page: fonts from the platform's model (the drawn fonts' metrics while a
// program draws), text broken as the screens break it, nothing drawn and nothing fetched. The
// painter of the renderer draws by overriding the drawing calls, so that what is drawn is laid
// out exactly as what was measured.
class HtmlContainer : public litehtml::document_container {
  public:
    // Pictures that have arrived take their natural size; the others the placeholder's.
    explicit HtmlContainer(int width, const HtmlImages* images = nullptr);
    virtual ~HtmlContainer();

    // The context with our master style sheet, parsed once.
    static litehtml::context& sharedContext();

    // The page laid out with this container at the width: bounded first (BoundedHtml), then
    // parsed and rendered, superscripts raised and subscripts lowered. Nothing when litehtml
    // makes no document of it.
    litehtml::document::ptr layOut(const std::string& html, int width);

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style, unsigned int,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr,
                   litehtml::web_color, const litehtml::position&) override {}
    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&,
                      bool) override {}
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    // Linked style sheets are not fetched.
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool,
                  bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t*, const litehtml::string_map&,
        const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    // Wide characters break anywhere, as a browser breaks Chinese text; other text at spaces.
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override;

  protected:
    const HtmlImages* images() const { return images_; }

  private:
    int width_;
    const HtmlImages* images_;
    std::vector<std::unique_ptr<UIFont>> fonts_;
};
