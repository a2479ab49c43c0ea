#include "run/GameHelper.h"

GameHelper::GameHelper() = default;

GameHelper::~GameHelper() = default;
