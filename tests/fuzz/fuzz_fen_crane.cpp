// Crane's position reader (AI_Crane::initGame with a FEN, straight into the engine, with
// no check by the rules first) and a shallow search of what it takes.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "tests/fuzz/FuzzSupport.h"

#include <climits>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    Crane::set_use_book(false);
    Crane::init_engine(2);
    Crane::set_search_time_ms(INT_MAX);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static AI_Crane engine("crane");
    const std::string fen = fuzz::text(data, size);
    if (fen.empty() || engine.initGame(fen, {}, 0) != 0) return 0;
    srand48(1);
    const std::string move = Crane::generate_move();
    if (!move.empty()) Crane::on_human_un_move();
    return 0;
}
