#pragma once

// Registers every template and scene the executable needs, our own stand-ins included.
void RegisterGameContent();
