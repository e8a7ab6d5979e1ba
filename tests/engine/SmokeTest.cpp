/*
 * Advances a fresh scene by one second and expects 50 fixed steps, one per 0.02 seconds.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"

TEST(Smoke, SceneRuns) {
  engine::Scene scene;
  scene.Advance(1.0);
  EXPECT_EQ(scene.stats().fixedSteps, 50u);
}
