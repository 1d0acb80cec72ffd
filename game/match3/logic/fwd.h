// The match-3 logic's types, declared once (namespace Match3::Logic).
#pragma once

namespace Match3::Logic {

struct Point;
class BoardPosition;
class Cell;
class CellElement;
class CellLayer;
class Hittable;
class NeighborHittable;
class Health;
class Colorable;
class HittableColorer;
class Matchable;
class Container;
class Power;
class Rotatable;
class Spawner;
class IRandom;
class Random;
class ISeededRandom;
class ISeededRandomFactory;
class NoiseRNG;
class Level;
class LevelSimulationBase;
class LevelSimulationEvents;

} // namespace Match3::Logic
