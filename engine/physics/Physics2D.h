#pragma once
// Process-wide physics settings: the layer collision matrix. Every pair of layers collides until
// told otherwise; ignoring a pair also ends the contacts that already exist between them, and
// allowing it again lets overlapping pairs begin at the next step. The matrix lives for the process.
namespace engine {

class Physics2D {
 public:
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The matrix as the contact filter reads it; layers outside 0..31 count as "Default".
  static bool LayersCollide(int layerA, int layerB);
};

}  // namespace engine
