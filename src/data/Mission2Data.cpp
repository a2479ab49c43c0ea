#include "data/Mission2Data.h"

float& Mission2Data::operator[](std::string_view key) {
    // The two lists always grow together; a save edited by hand may not have them in step.
    if (customVarsValues.size() != customVarsKeys.size())
        customVarsValues.resize(customVarsKeys.size(), 0.0f);
    for (size_t i = 0; i < customVarsKeys.size(); ++i) {
        if (customVarsKeys[i] == key) return customVarsValues[i];
    }
    customVarsKeys.emplace_back(key);
    customVarsValues.push_back(0.0f);
    return customVarsValues.back();
}
