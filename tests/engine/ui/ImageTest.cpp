/*
 * Checks the triangles an image produces for sliced and filled drawing, and that tweens reach an
 * image's position, scale and colour. The mesh tests call BuildMesh directly and mostly compare
 * covered areas, so they hold however the triangles are arranged. The tween test lets the
 * fixture's clock run past the end of the animations and reads the final values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/tween/Tween.h"

namespace {

using engine::render::SpriteInfo;
using engine::render::Vertex;
using engine::ui::Image;

class ImageTest : public tarvik::test::UiFixture {
 protected:
  SpriteInfo Panel() {
    SpriteInfo s;
    s.id = "panel";
    s.width = 100;
    s.height = 100;
    s.borderLeft = s.borderRight = s.borderBottom = s.borderTop = 20;
    return s;
  }
  // Sums half the absolute cross product of each index triple, so winding does not matter and a
  // flat triangle adds nothing. A 20 x 20 quad is two triangles of 200, giving 400. Overlapping
  // triangles count twice, which is how an overlap shows up as too large an area.
  static float Area(const std::vector<Vertex>& v, const std::vector<int>& idx) {
    float a = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      engine::Vector2 p = v[idx[i]].position, q = v[idx[i + 1]].position, r = v[idx[i + 2]].position;
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
  }
};

TEST_F(ImageTest, SlicedKeepsCornerPixelsAndStretchesTheMiddle) {
  Image* img = ImageBox("Panel", 0, 0, 300, 60);
  img->SetType(Image::Type::Sliced);
  SpriteInfo sprite = Panel();
  std::vector<Vertex> v;
  std::vector<int> idx;
  img->BuildMesh(&sprite, v, idx);
  // Four vertices for each quad; v[0] and v[2] are opposite corners of the first one.
  ASSERT_EQ(v.size(), 36u);  // nine quads
  // Bottom-left corner quad: 20 x 20 pixels, uv 0..0.2.
  EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 20.0f);
  EXPECT_FLOAT_EQ(v[2].position.y - v[0].position.y, 20.0f);
  EXPECT_FLOAT_EQ(v[2].uv.x, 0.2f);
  EXPECT_FLOAT_EQ(Area(v, idx), 300.0f * 60.0f);

  // Smaller than its borders: the corners shrink together instead of overlapping.
  img->rectTransform()->SetSizeDelta({30, 30});
  // The borders want 20 + 20 = 40 in a width of 30. The vectors are reused, so the area of 900
  // also requires BuildMesh to replace their old contents.
  img->BuildMesh(&sprite, v, idx);
  EXPECT_FLOAT_EQ(Area(v, idx), 30.0f * 30.0f);
}

TEST_F(ImageTest, FillsCoverTheirShareOfTheRectangle) {
  Image* img = ImageBox("Gauge", 0, 0, 200, 100);
  img->SetType(Image::Type::Filled);
  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
  };
  // The radial amounts are multiples of an eighth on purpose. In a square, each eighth of a turn
  // from the middle of a side covers an eighth of the area, and stretching to 200 x 100 keeps that
  // share, so 0.125 must give 2500. An amount such as 0.1 would not cover exactly its share.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.3f},
      {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.7f},
      {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.5f},
      {Image::FillMethod::Vertical, Image::FillOrigin::Top, 0.25f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Bottom, 0.125f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Top, 0.25f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Left, 0.625f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Right, 1.0f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Bottom, 0.0f},
  };
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (const Case& c : cases) {
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(c.amount);
    // Direction changes which part is covered, not how much.
    for (bool clockwise : {true, false}) {
      img->SetFillClockwise(clockwise);
      img->BuildMesh(nullptr, v, idx);
      EXPECT_NEAR(Area(v, idx), c.amount * 200.0f * 100.0f, 1.0f)
          << static_cast<int>(c.method) << " " << static_cast<int>(c.origin) << " " << c.amount;
    }
  }
  // Horizontal from the left: texture cut at the same fraction.
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillOrigin(Image::FillOrigin::Left);
  img->SetFillAmount(0.3f);
  img->BuildMesh(nullptr, v, idx);
  EXPECT_FLOAT_EQ(v[2].uv.x, 0.3f);
  // Amounts above 1 are clamped.
  img->SetFillAmount(7.0f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(ImageTest, TweensAnimateUiPositionScaleAndAlpha) {
  Image* img = ImageBox("Button", 0, -300, 100, 100);
  engine::GameObject* o = img->gameObject();
  engine::Tween::MoveLocalY(o, 0.0f, 0.5f);
  engine::Tween::Alpha(o, 0.0f, 0.5f);
  engine::Tween::Scale(o, 2.0f, 0.5f);
  // Runs past the 0.5 second duration, so the end values are exact. Scaling by 2 turns the width
  // of 100 into 200, while y stays 0 because the box scales about its bottom edge.
  Advance(0.6);
  EXPECT_FLOAT_EQ(img->rectTransform()->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(img->rectTransform()->canvasRect().y, 0.0f);
  EXPECT_FLOAT_EQ(img->color().a, 0.0f);
  EXPECT_FLOAT_EQ(img->rectTransform()->canvasRect().width, 200.0f);
}

}  // namespace
