// OpenGL 3.3 core declarations for the window front end. The system's libGL exports every core entry
// point, so the prototypes are used directly and no loader is needed.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
