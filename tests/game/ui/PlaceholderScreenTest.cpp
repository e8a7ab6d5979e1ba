/*
 * Builds the placeholder screen in one language at a time and checks both its data and its
 * picture. The language is overridden before the screen is built, then the texts are compared with
 * their keys, and at the end the scene is rendered off screen, saved as a PNG and searched for
 * dark pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UIManagement/UIManager.h"
#include "engine/platform/Locale.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Display.h"
#include "persistence/LocalizationManager.h"
#include "support/TestWorld.h"
#include "ui/PlaceholderScreen.h"

namespace {

namespace fs = std::filesystem;

class PlaceholderScreenTest : public tarvik::test::TestWorld {};

fs::path Shot(const std::string& name) {
  const char* bin = std::getenv("TARVIK_TEST_BINARY_DIR");
  fs::path dir = bin ? fs::path(bin) / "ui-text" : fs::temp_directory_path() / "tarvik-ui-text";
  fs::create_directories(dir);
  return dir / name;
}

// Each language in turn (own process per test, so the localisation manager starts clean).
class PlaceholderLanguageTest : public PlaceholderScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlaceholderLanguageTest, ShowsItsTextsInTheCurrentLanguage) {
  engine::ui::Display::Reset();
  ASSERT_TRUE(engine::Locale::SetOverrideLanguage(GetParam()));
  tarvik::PlaceholderScreen* screen = tarvik::PlaceholderScreen::Build(scene());
  Advance(0.5);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsVisible());
  EXPECT_EQ(Com::Quenlow::UI::UIManager::GetInstance()->GetCurrentScreen(), screen);
  // Texts and keys are paired by index in the loop below, so a difference in size has to stop the
  // test here.
  ASSERT_EQ(screen->texts().size(), tarvik::PlaceholderScreen::TextKeys().size());
  for (size_t i = 0; i < screen->texts().size(); ++i) {
    const std::string& key = tarvik::PlaceholderScreen::TextKeys()[i];
    const std::string& text = screen->texts()[i]->text();
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, key) << "the key itself means the text is missing in " << GetParam();
  }
  EXPECT_EQ(engine::ui::Text::defaultLanguage(), GetParam());

  engine::render::OffscreenRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.ok());
  renderer.Render();
  fs::path png = Shot(std::string("placeholder-") + GetParam() + ".png");
  EXPECT_TRUE(renderer.SavePng(png.string()));
  // The card is drawn over the sky, with dark text on it.
  size_t dark = 0;
  // Every second pixel is sampled, 150 rows of 230, so 34,500 samples, of which more than 200 must
  // be dark. Dark means that both colour bytes looked at are below 100; the lowest byte is
  // ignored.
  for (int y = 40; y < 340; y += 2) {
    for (int x = 40; x < 500; x += 2) {
      uint32_t p = renderer.PixelAt(x, y);
      if (((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100) ++dark;
    }
  }
  EXPECT_GT(dark, 200u) << "no text on the card in " << png;
  // The count is read after half a second of frames and a render, so a text that is redrawn
  // without having changed shows up as more than 1.
  for (const auto& t : screen->texts()) EXPECT_EQ(t->rasterizations(), 1) << "still texts rasterise once";
}

INSTANTIATE_TEST_SUITE_P(Languages, PlaceholderLanguageTest,
                         ::testing::Values("English", "Arabic", "Thai", "Japanese", "Korean", "Chinese", "Russian",
                                           "Vietnamese", "German"));

}  // namespace
