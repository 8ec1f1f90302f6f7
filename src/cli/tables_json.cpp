// JSON form of the work, material, cut-layout and drawing tables.
#include "cli/tables_json.h"

#include <algorithm>

#include "application/application_state.h"
#include "base/date_time.h"

namespace hozokko {

using Json = nlohmann::ordered_json;

namespace {

// Writes a point as a bare three-element array [x, y, z] rather than an object, so each part's
// corners come out as an array of triples.
Json point(const Point3& p) {
    return Json::array({p.x, p.y, p.z});
}

// The keys repeat the rule's field names letter for letter, so a script can match them to the
// program's figures by name; ordered_json keeps them in the order written here.
Json ruleJson(const ResizeRule& r) {
    return Json{{"Xmove", r.Xmove},   {"Ymove", r.Ymove},       {"Zmove", r.Zmove},
                {"Length", r.Length}, {"Wide", r.Wide},         {"Lmin", r.Lmin},
                {"Lmax", r.Lmax},     {"Wmin", r.Wmin},         {"Wmax", r.Wmax},
                {"RptNo", r.RptNo},   {"RptX", r.RptX},         {"RptY", r.RptY},
                {"RptZ", r.RptZ},     {"RptCount", r.RptCount}, {"RptIntrval", r.RptIntrval}};
}

// Corners keep the order the part stores them in. The three rules are looked up by their slots
// ruleW, ruleH and ruleD and keyed "W", "H" and "D", so the output does not depend on how those
// slots are numbered.
Json partJson(const PartRecord& p) {
    Json corners = Json::array();
    for (const Point3& corner : p.corners)
        corners.push_back(point(corner));
    // Deleted parts are not filtered out: their "deleted" field is written, and the caller emits
    // every slot from 1 to partCount either way.
    return Json{
        {"number", p.number},
        {"key", p.key},
        {"material", p.material},
        {"length", p.length},
        {"width", p.width},
        {"kind", p.kind},
        {"startX", p.startX},
        {"startY", p.startY},
        {"startZ", p.startZ},
        {"endX", p.endX},
        {"endY", p.endY},
        {"endZ", p.endZ},
        {"rotX", p.rotX},
        {"rotY", p.rotY},
        {"rotZ", p.rotZ},
        {"rotExtra", p.rotExtra},
        {"corners", corners},
        {"typeNumber", p.typeNumber},
        {"deleted", p.deleted},
        {"textured", p.textured},
        {"colour", p.colour},
        {"legacyPlacement", p.legacyPlacement},
        {"endOffsets", p.endOffsets},
        {"endAngles", p.endAngles},
        {"group", p.group},
        {"rules", Json{{"W", ruleJson(p.rules[ruleW])},
                       {"H", ruleJson(p.rules[ruleH])},
                       {"D", ruleJson(p.rules[ruleD])}}},
    };
}

// A material of the work; workTablesJson writes one entry per element of workMaterials, in vector
// order.
Json materialJson(const MaterialRecord& m) {
    return Json{{"number", m.number},       {"name", m.name},
                {"thickness", m.thickness}, {"width", m.width},
                {"length", m.length},       {"unitPrice", m.unitPrice},
                {"colour", m.colour},       {"freePlacement", m.freePlacement},
                {"groupType", m.groupType}};
}

// One stock sheet; layoutTablesJson pairs stock i with stock row i by index, so the two arrays
// always have the same length.
Json stockJson(const StockRecord& s) {
    return Json{{"length", s.length},       {"width", s.width},
                {"thickness", s.thickness}, {"materialName", s.materialName},
                {"material", s.material},   {"typeNumber", s.typeNumber},
                {"price", s.price},         {"freePlacement", s.freePlacement},
                {"remaining", s.remaining}, {"materialLength", s.materialLength},
                {"rowTop", s.rowTop},       {"rowX", s.rowX},
                {"spare", s.spare}};
}

// The row record of a stock, written as a separate object beside the stock rather than merged into
// it.
Json stockRowJson(const StockRow& r) {
    return Json{
        {"x", r.x}, {"top", r.top}, {"length", r.length}, {"bottom", r.bottom}, {"shown", r.shown}};
}

// One laid-out part. Its key and stock fields tie it back to a work part and to an index in the
// stocks array.
Json layoutPartJson(const LayoutPart& p) {
    return Json{{"key", p.key},
                {"stock", p.stock},
                {"x", p.x},
                {"y", p.y},
                {"length", p.length},
                {"width", p.width},
                {"thickness", p.thickness},
                {"rotated", p.rotated},
                {"mirrored", p.mirrored},
                {"turnedOver", p.turnedOver},
                {"sharedCut", p.sharedCut},
                {"warning", p.warning},
                {"materialName", p.materialName},
                {"material", p.material},
                {"typeNumber", p.typeNumber},
                {"groupType", p.groupType},
                {"endOffsets", p.endOffsets},
                {"endAngles", p.endAngles},
                {"initialWidth", p.initialWidth},
                {"shown", p.shown}};
}

// The index comes from the caller because the record does not carry it; it is the record's slot
// number, counted from 1.
Json dimensionJson(int index, const DimensionLine& d) {
    return Json{{"index", index},       {"view", d.view},         {"kind", d.kind},
                {"value", d.value},     {"fontSize", d.fontSize}, {"lineX1", d.lineX1},
                {"lineY1", d.lineY1},   {"lineX2", d.lineX2},     {"lineY2", d.lineY2},
                {"pointX1", d.pointX1}, {"pointY1", d.pointY1},   {"pointX2", d.pointX2},
                {"pointY2", d.pointY2}, {"labelX", d.labelX},     {"labelY", d.labelY}};
}

// Dates go out as the text toIsoText gives, not as a number, so scripts can compare them as
// strings.
std::string dateText(const DateTime& date) {
    return toIsoText(date);
}

// The key "WorkHeader" under which this object is stored, and the field names inside it, are what
// scripts match on.
Json headerJson(const WorkHeader& h) {
    return Json{{"title", h.title},
                {"createdDate", dateText(h.createdDate)},
                {"updatedDate", dateText(h.updatedDate)},
                {"author", h.author},
                {"notes", h.notes},
                {"scrollTopV", h.scrollTopV},
                {"scrollFrontV", h.scrollFrontV},
                {"scrollTopH", h.scrollTopH},
                {"scrollSideH", h.scrollSideH},
                {"zoom", h.zoom}};
}

// Writes one entry per size box, d from 0 to 2. Each entry puts the control's numeric value,
// limits and step sizes beside the text typed into the matching new-size box.
Json sizeControlsJson(const DesignState& design) {
    Json controls = Json::array();
    for (std::size_t d = 0; d < 3; ++d) {
        const SizeControl& c = design.sizeControls[d];
        controls.push_back(Json{{"value", c.value},
                                {"min", c.min},
                                {"max", c.max},
                                {"smallChange", c.smallChange},
                                {"largeChange", c.largeChange},
                                {"newSize", design.newSizeText[d]}});
    }
    return controls;
}

} // namespace

// Part slots start at 1. The min stops the loop at WorkTables::capacity whatever partCount holds:
// partCount 3 writes slots 1, 2 and 3, and a zero or negative partCount writes an empty array.
Json workTablesJson(const ApplicationState& state) {
    const WorkTables& work = state.work;
    Json parts = Json::array();
    for (int i = 1; i <= std::min(work.partCount, WorkTables::capacity); ++i)
        parts.push_back(partJson(work.parts[static_cast<std::size_t>(i)]));

    Json materials = Json::array();
    for (const MaterialRecord& material : state.materials.workMaterials)
        materials.push_back(materialJson(material));

    Json dimensions = Json::array();
    // Dimension lines are also numbered from 1 and clamped to their table's capacity, in the same
    // way as the parts.
    const DimensionTables& drawing = state.dimensions;
    for (int i = 1; i <= std::min<int>(drawing.dimensionCount, DimensionTables::capacity); ++i)
        dimensions.push_back(dimensionJson(i, drawing.dimensionLines[static_cast<std::size_t>(i)]));

    Json tree = Json::array();
    for (const PartsTreeNode& node : state.partsTree.nodes)
        tree.push_back(Json{{"key", node.key},
                            {"text", node.text},
                            {"parentKey", node.parentKey},
                            {"checked", node.checked}});

    // The raw partCount is written beside the clamped parts array, so a reader can spot a count
    // larger than the table.
    Json tables = Json{
        {"workFileName", work.workFileName},
        {"workTitle", work.workTitle},
        {"workName", state.work.workName},
        {"partCount", work.partCount},
        {"openedPartCount", work.openedPartCount},
        {"workSize", work.workSize},
        {"sizeControls", sizeControlsJson(state.design)},
        {"openedSize", work.openedSize},
        {"scaleValues", work.scaleValues},
        {"parts", parts},
        {"workMaterials", materials},
    };
    // update() merges the layout keys into this top level after workMaterials, and a key that
    // already exists would be replaced. The keys set afterwards therefore follow the layout keys
    // in the output order.
    tables.update(layoutTablesJson(state.layout));
    tables["dimensionCount"] = drawing.dimensionCount;
    tables["dimensionLines"] = dimensions;
    tables["WorkHeader"] = headerJson(work.header);
    tables["partsTree"] = tree;
    return tables;
}

// Stocks and their rows are numbered from 0 and read up to lastSlot inclusive, while layout parts
// are numbered from 1 and read up to lastSlot. For example, stockCount 3 writes stocks 0, 1 and 2,
// and layoutCount 3 writes parts 1, 2 and 3.
Json layoutTablesJson(const LayoutTables& layout) {
    Json stocks = Json::array();
    Json rows = Json::array();
    for (int i = 0; i < std::min<int>(layout.stockCount, LayoutTables::lastSlot + 1); ++i) {
        stocks.push_back(stockJson(layout.stocks[static_cast<std::size_t>(i)]));
        rows.push_back(stockRowJson(layout.stockRows[static_cast<std::size_t>(i)]));
    }
    Json laid = Json::array();
    for (int i = 1; i <= std::min<int>(layout.layoutCount, LayoutTables::lastSlot); ++i)
        laid.push_back(layoutPartJson(layout.layoutParts[static_cast<std::size_t>(i)]));
    return Json{
        {"stockCount", layout.stockCount},
        {"highestStock", layout.highestStock},
        {"layoutCount", layout.layoutCount},
        {"layoutPresent", layout.layoutPresent},
        {"layoutWidth", layout.layoutWidth},
        {"stocks", stocks},
        {"stockRows", rows},
        {"layoutParts", laid},
    };
}

// Cuts keep the order of the vector. A direction other than horizontal is written as "vertical",
// so the field only ever holds those two words.
Json cutsJson(const std::vector<Cut>& cuts) {
    Json list = Json::array();
    for (const Cut& cut : cuts)
        list.push_back(Json{
            {"sheet", cut.stock},
            {"order", cut.order},
            {"stage", cut.stage},
            {"direction", cut.direction == CutDirection::horizontal ? "horizontal" : "vertical"},
            {"position", cut.position},
            {"start", cut.start},
            {"length", cut.length},
            {"trim", cut.trim}});
    return list;
}

} // namespace hozokko
