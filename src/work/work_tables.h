// Operations on the open work's part tables: effective width, appending
// repeat copies, part keys, the 0.05-mm grid, the drawing header reset and
// the numbering of part types.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/date_time.h"
#include "platform/dialogs.h"
#include "shell/shell_state.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

// Width a part is drawn and laid out with: its own width when set, else the
// standard width of its material, else 100 mm.
float partWidth(const PartRecord& part, const MaterialTables& materials);
float partWidth(const WorkTables& work, const MaterialTables& materials, int32_t partIndex);

// Appends a copy of part `source` (of `parts` and of `baseParts`) at the new
// last index, which becomes its `number` and `currentPart`. Returns the new
// index, or 0 when the tables are full or `source` is outside them.
int32_t appendPartCopy(WorkTables& work, int32_t source);

// Sixteen digits: yyMMddHHmmss of `when`, then the part index in four.
std::string makePartKey(int32_t partIndex, const DateTime& when);
std::string makePartKey(int32_t partIndex);

// Snaps a length or coordinate to the 0.05-mm grid every stored value lies
// on. `mode` is accepted for the callers' sake and changes nothing.
float snapToGrid(float value, int16_t mode = 0);

// The group of parts that name none: "未定義" in Japanese, "Default Group"
// in any other language.
std::string defaultGroupNameFor(const LanguageTable& language);

// The values the work tables start with before any work is open: no parts,
// alpha 1, a work 1500 mm on every side and the dummy part in slot 0.
void setStartValues(WorkTables& work);

// The drawing header's defaults, set before every work file is read.
void resetWorkHeader(WorkTables& work, const DateTime& today);
void resetWorkHeader(WorkTables& work);

// Recolours every part mesh after the type numbers changed; the 3D scene
// provides it, an empty function does nothing.
using SceneRecolour = std::function<void()>;

// Gives every part the number of its type: parts equal in material, snapped
// length and width share one, numbered from 1 in descending order of
// material, length and width. With no parts it only tells the user so and
// returns false.
bool classifyParts(WorkTables& work, const LanguageTable& language, Dialogs& dialogs,
                   const SceneRecolour& recolour = {});

} // namespace hozokko
