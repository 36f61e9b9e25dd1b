#pragma once
#include <any>
#include <string>

#include "engine/core/Geometry.hpp"

namespace engine {

class Node;

// One event record for the bus and for display nodes. Bus events use only `type` and `data`;
// pointer events fill the pointer fields; the dispatcher of a node fills target/currentTarget.
struct Event {
    std::string type;
    std::any data;

    Node* target = nullptr;         // the node the event happened to
    Node* currentTarget = nullptr;  // the node whose listeners run now (bubbling)
    Point stagePoint;               // pointer position on the design canvas
    Point localPoint;               // the same in currentTarget's own coordinates
    int button = 0;                 // 0 primary, 1 secondary
    std::string key;                // key name for "keyDown"

    bool propagationStopped = false;
    void stopPropagation() { propagationStopped = true; }

    Event() = default;
    explicit Event(std::string t, std::any d = {}) : type(std::move(t)), data(std::move(d)) {}
};

// Event types the engine itself sends.
namespace events {
inline constexpr const char* ADDED = "added";                        // on a node given a parent
inline constexpr const char* REMOVED = "removed";                    // on a node taken from its parent
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";        // on a node and every descendant
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* POINTER_DOWN = "pointerDown";           // bubbles
inline constexpr const char* POINTER_MOVE = "pointerMove";           // bubbles
inline constexpr const char* POINTER_UP = "pointerUp";               // bubbles
inline constexpr const char* TAP = "tap";                            // down and up on the same node; bubbles
inline constexpr const char* SECONDARY_CLICK = "secondaryClick";     // right click; bubbles
inline constexpr const char* POINTER_LEAVE = "pointerLeave";         // on the stage: the pointer left the window
inline constexpr const char* KEY_DOWN = "keyDown";                   // on the stage
inline constexpr const char* RESIZE = "resize";                      // on the stage
inline constexpr const char* ACTIVATE = "activate";                  // on the device info: app to front
inline constexpr const char* DEACTIVATE = "deactivate";              // app to back
inline constexpr const char* COMPLETE = "complete";                  // asset queue finished
inline constexpr const char* CHILD_COMPLETE = "childComplete";       // one child of a queue finished; data = the child
inline constexpr const char* PROGRESS = "progress";
}  // namespace events

}  // namespace engine
