// The commands of the cut-layout window on the tables: left-packing every
// stock, deleting a stock, the size change of the material dialog, flipping
// and turning over a piece, the double click, the merge of identical
// full-length pieces and reopening a stored layout.
#pragma once

#include <cstdint>

#include "cutlayout/placement_state.h"
#include "platform/dialogs.h"
#include "shell/shell_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

// Packs stocks 0..highestStock to the left with start `startX`.
void packAllStocks(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
                   float startX);

// "左寄せ": the layout brought in step with the work, then every stock
// packed to the left from 0.
void packLeftCommand(WorkTables& work, const MaterialTables& materials, LayoutTables& layout,
                     PlacementState& placement, bool verticalGuideShown = false);

// "削除" on `currentStock`. A stock that carries parts stays, and the user
// is told how many lie on it; an empty one is removed, the later stocks
// moving up one place with their parts.
enum class DeleteStockResult { deleted, carriesParts, noStock };
DeleteStockResult deleteStock(LayoutTables& layout, PlacementState& placement, Dialogs& dialogs,
                              const LanguageTable& language);

// After the material dialog changed stock `currentStock`: the rows laid
// out again with every part on its stock, the stock marked customised, the
// view's width and every stock's remaining length updated and every stock
// packed from 1.
void applyStockChange(LayoutTables& layout, const MaterialTables& materials,
                      PlacementState& placement);

// "左右": the ends of piece `part` exchanged. Nothing happens (false) when
// both end angles, made whole, are multiples of 90.
bool mirrorPiece(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
                 int16_t part);

// "裏表": the piece turned over. Nothing happens (false) when both end
// angles are 90.
bool turnPieceOver(LayoutTables& layout, const MaterialTables& materials, PlacementState& placement,
                   int16_t part);

// A double click on the canvas: the pointed piece, when it lies on the
// stock of the selected one, is turned to lie across its stock (unless it
// is longer than the stock is wide); one as wide as its stock has its ends
// exchanged. Returns true when the piece changed.
bool doubleClickPiece(LayoutTables& layout, const MaterialTables& materials,
                      PlacementState& placement);

// Identical full-length pieces (same group and width, on different stocks,
// each filling its stock's length, the head's stock used up) are counted
// on the first of them: its `shown` grows, theirs becomes 0.
void mergeFullLengthPieces(LayoutTables& layout);

// Reopening the layout stored with the work: the view's width, the highest
// stock, the filter lists and the rows.
void reopenStoredLayout(LayoutTables& layout, PlacementState& placement,
                        const LanguageTable& language);

} // namespace hozokko
