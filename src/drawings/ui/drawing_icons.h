// The small pictures of the dimension drawing's tool buttons, drawn in code.
#pragma once

#include <QIcon>

namespace hozokko {

enum class DrawingIcon { automatic, vertical, horizontal, remove, print };

QIcon drawingIcon(DrawingIcon icon);

} // namespace hozokko
