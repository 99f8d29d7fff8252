// The engines the game controller plays with: Kite for new normal games (it reads and
// may set the controller's game-over flag), Tern for a normal game's hints, Crane for
// everything else.
#include "Classes/Game/Logic/LogicGame.h"

#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"

LogicGame::EngineFactory LogicGame::defaultEngineFactory() {
    return [](EngineKind kind, std::atomic<bool>* gameOverFlag) -> AIEngineLibPtr {
        if (kind == EngineKind::Kite) {
            AI_Kite::setGameOverFlag(gameOverFlag);
            return AI_Kite::CreateAIEngineLib();
        }
        if (kind == EngineKind::Tern) return AI_Tern::CreateAIEngineLib();
        return AI_Crane::CreateAIEngineLib();
    };
}

void LogicGame::detachGameOverFlag() {
    AI_Kite::setGameOverFlag(nullptr);
}
