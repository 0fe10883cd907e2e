#pragma once
// A store header that reaches up into a window: what the layer check must refuse.
#include "shell/Window.h"
#include "Local.h"
