// All scene-object classes at once, for code that builds scenes.
#pragma once

#include "scene/direct3drm.h"
#include "scene/face.h"
#include "scene/frame.h"
#include "scene/interpolator.h"
#include "scene/light.h"
#include "scene/material.h"
#include "scene/mesh.h"
#include "scene/mesh_builder.h"
#include "scene/pick.h"
#include "scene/progressive_mesh.h"
#include "scene/shadow.h"
#include "scene/texture.h"
#include "scene/wrap.h"
#include "scene/wrap_engine_object.h"
