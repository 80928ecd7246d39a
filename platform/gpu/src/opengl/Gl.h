#pragma once

// The OpenGL 4.5 entry points, which the system's libGL exports.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
