#pragma once

// The pinata prize draw; the front-end controller owns one. Only what the menus ask of it
// so far: whether a pinata is on screen.
class Loto {
  public:
    // A pinata is on screen; the front end ignores other page closings while it is set.
    static inline bool pinataShown = false;
};
