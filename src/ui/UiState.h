#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "framework/Caller.h"
#include "ui/UIItem.h"

class GameObject;
class PlanarCamera;
class UI;
class UIButton;
class UIControl;
class UIGrouped;
class UIItem;
class UIPack;

// Everything the interface's classes keep between frames, with the values a fresh process starts
// with: one struct, one owner (UiState.cpp), made before main and made afresh by every engine
// reset. Each file reaches its part through the reference below.
struct UiState {
    struct UIStatics {
        Handle<UI> live;
        Caller caller;
        UIItemRegistry items;
        std::map<std::string, Handle<UIItem>, std::less<>> popups;  // the entries named "pop_..."
        Handle<PlanarCamera> camera;
        // The names a group hide walks, copied into lists kept from one hide to the next: one
        // per depth of hides inside hides, each held apart so a deeper one never moves it.
        std::vector<std::unique_ptr<std::vector<std::string>>> groupWalks;
        size_t groupWalkDepth = 0;
    };
    struct ButtonStatics {
        std::vector<std::string> specialPermissions;
        std::vector<Handle<UIButton>> selecteds;
        // The list a selection hands `selecteds` while it reads the touches: the two take turns
        // and keep their room.
        std::vector<Handle<UIButton>> selectedsSpare;
    };
    struct ClassStatics {
        Handle<GameObject> classParent;
    };
    struct ControlStatics {
        std::vector<Handle<UIControl>> controlled;
        bool canControl = true;
    };
    struct GroupStatics {
        std::unordered_map<std::string, Handle<UIGrouped>> selected;
        std::unordered_map<std::string, std::vector<Handle<UIGrouped>>> members;
    };

    UIStatics ui;
    ButtonStatics buttons;
    ClassStatics classes;
    ControlStatics controls;
    GroupStatics groups;
    // The packs made, by name.
    std::unordered_map<std::string, Handle<UIPack>> packsMade;
};

extern UiState& uiState;
