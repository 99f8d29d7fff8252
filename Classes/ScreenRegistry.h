#pragma once
// Tells the layer manager how to make each screen and dialog of the game, by layer id.
class LayerMgr;

namespace ScreenRegistry {

// Called by GameEngine::init once the layer manager exists.
void registerAll(LayerMgr& mgr);

} // namespace ScreenRegistry
