#pragma once

// What the block service's shared library shows to the program; everything else in it stays hidden.
#define QK_MEMORY_EXPORT __attribute__((visibility("default")))
