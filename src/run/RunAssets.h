#pragma once

#include <string_view>

#include "engine/Math.h"

class GameObject;
class Transform;
struct Template;

namespace RunAssets {
// The template at a path; a miss is logged ("Cannot find asset <path>") and reads as nullptr.
const Template* Load(std::string_view path);
// A fresh instance of the template at a world position under the parent; nullptr on a miss.
GameObject* Instantiate(std::string_view path, Vector3 position = {}, Transform* parent = nullptr);
// Sets a text of the interface to the translation of a term.
void SetTerm(const char* textName, std::string_view term);
}  // namespace RunAssets
