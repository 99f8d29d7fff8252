// The engines the game controller plays with: Kite for new normal games, Crane for
// everything else.
#include "LogicGame.h"

#include "AI_Crane.h"
#if __has_include("AI_Kite.h")
#include "AI_Kite.h"
#define QUORLIN_HAVE_KITE 1
#endif

LogicGame::EngineFactory LogicGame::defaultEngineFactory() {
    return [](EngineKind kind, std::atomic<bool>* gameOverFlag) -> AIEngineLibPtr {
#ifdef QUORLIN_HAVE_KITE
        if (kind == EngineKind::Kite) {
            AI_Kite::setGameOverFlag(gameOverFlag);
            return AI_Kite::CreateAIEngineLib();
        }
#else
        (void)kind;
        (void)gameOverFlag;
#endif
        return AI_Crane::CreateAIEngineLib();
    };
}
