#pragma once
// Creates the global managers in their fixed order and loads what they need at start:
// the hub, the message queue with its router, the sound manager, the network client
// (connected to the default server; the game plays fully without one), the game
// sounds, the layer manager, the user record, the game controller, the process
// handler, the effects (preloaded), then the localised strings and the
// set positions, the engines' opening books, and the language from the device on the
// first run.
#include "BaseCode/BaseMessage/Payload.h"

#include <cstdint>
#include <string>

class GameEngine {
public:
    static constexpr const char* kDefaultHost = "127.0.0.1";
    static constexpr const char* kDefaultPort = "56000";
    static constexpr const char* kCraneBook = "res/BOOK.DAT";
    static constexpr const char* kTernBook = "res/book_tern.dat";

    static void init();
    // Destroys the managers init made, in the reverse order (the controller waits for a
    // search still out before the queue it answers through goes). The program calls it
    // once its screens have left, so nothing depends on the order of static destruction.
    static void shutdown();
    // Where the message handler delivers game actions (ids below 1000): the controller.
    static void toController(int32_t action, const Payload& data);
    // Without a network client nothing happens. A client already started reconnects to
    // the endpoint it was given first; otherwise it connects to host and port. Either
    // way a new GameMsgHandler becomes its packet listener.
    static void connectServer(const std::string& host, const std::string& port);
    // Points both engines at their books found along the file reader's search paths,
    // so they are read whatever the current folder.
    static void setBookPaths();
    // Tells the player in the message dialog, in the current language ("SAVE_FAILED"),
    // that progress could not be saved; false when no scene runs yet to show it on. The
    // user record calls it on a failed save until it has been shown once.
    static bool showSaveFailedNotice();
    // Tells the player, in the message dialog and the current language
    // ("RECORD_UNREAD"), that the stored record could not be read whole and where the
    // file as it was is kept (`copy`); false when the lobby is not shown yet (or is
    // still fading in). Start-up tries it each frame until it has been shown.
    static bool showUnreadRecordNotice(const std::string& copy);
};
