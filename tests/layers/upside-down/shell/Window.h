#pragma once
#include "store/Record.h"
