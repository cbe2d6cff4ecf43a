#pragma once
// The order of a database file's values, written once. VisitDatabaseHeader and
// VisitDatabaseTables call a visitor for every line of the file, in the file's order, with
// references into an image (DatabaseImage.h); the reader and the writer are visitors of the
// same walk, so they cannot disagree about the layout.
//
// A visitor has `Line(const ValueName& what, values...)` for a header value or a table row,
// which a writer puts on one line with commas between the values; a reader may find them on
// any lines. `what` names the values for an error report. A value is an Int16, a
// std::string, a HighestIndexOf or an ActionValue. A visitor of a const image is given
// const references.

#include <cstddef>
#include <string_view>
#include <tuple>

#include "world/ValueReader.h"
#include "world/World.h"

namespace talework {

// A header value that gives the highest index of `table`, which the engine's table holds up
// to `capacity`. A reader sizes the table by it, so it comes before the table's rows.
template <class Table>
struct HighestIndexOf {
  Table& table;
  int capacity = 0;
};
template <class Table>
HighestIndexOf(Table&, int) -> HighestIndexOf<Table>;

// A value of the action table: an integer of the file, a byte to the engine.
template <class Value>
struct ActionValue {
  Value& value;
};
template <class Value>
ActionValue(Value&) -> ActionValue<Value>;

template <class Image, class Visitor>
void VisitDatabaseHeader(Image& image, Visitor& visit) {
  visit.Line("header value 1 (AdventureTitle)", image.AdventureTitle);
  visit.Line("header value 2 (LastItem)", HighestIndexOf{image.Items, kMaxItem});
  visit.Line("header value 3 (LastActionIndex)", HighestIndexOf{image.ActionTable, kMaxActionIndex});
  visit.Line("header value 4 (LastNoun)", HighestIndexOf{image.NounWords, kMaxNoun});
  visit.Line("header value 5 (LastVerb)", HighestIndexOf{image.VerbWords, kMaxVerb});
  visit.Line("header value 6 (LastRoom)", HighestIndexOf{image.Rooms, kMaxRoom});
  visit.Line("header value 7 (MaxCarry)", image.MaxCarry);
  visit.Line("header value 8 (StartRoom)", image.StartRoom);
  visit.Line("header value 9 (LastMessage)", HighestIndexOf{image.Messages, kMaxMessage});
  visit.Line("header value 10 (TreasureRoom)", image.TreasureRoom);
  visit.Line("header value 11 (DatabaseVersion)", image.DatabaseVersion);
  visit.Line("header value 12 (LastPrep)", HighestIndexOf{image.PrepWords, kMaxPrep});
  visit.Line("header value 13 (LastAdverb)", HighestIndexOf{image.AdverbWords, kMaxAdverb});
  visit.Line("header value 14 (unused)", image.Unused[0]);
  visit.Line("header value 15 (unused)", image.Unused[1]);
  visit.Line("header value 16 (LastSubstitution)", HighestIndexOf{image.Substitutions, kMaxSubstitution});
  visit.Line("header value 17 (unused)", image.Unused[2]);
  visit.Line("header value 18 (LastObjectPicture)", HighestIndexOf{image.ObjectPictures, kMaxObjectPicture});
  visit.Line("header value 19 (LastSpareNumber)", HighestIndexOf{image.SpareNumbers, kMaxSpareNumber});
}

// Calls row(what, table[i]) for every row of `table`, `what` naming the table and the row.
template <class Table, class Row>
void VisitTableRows(Table& table, std::string_view name, Row row) {
  for (std::size_t i = 0; i < table.size(); ++i) row(ValueName(name, static_cast<long>(i)), table[i]);
}

template <class Image, class Visitor>
void VisitDatabaseTables(Image& image, Visitor& visit) {
  const auto value = [&visit](const ValueName& what, auto& one) { visit.Line(what, one); };
  VisitTableRows(image.ActionTable, "the action table",
                 [&visit](const ValueName& what, auto& one) { visit.Line(what, ActionValue{one}); });
  VisitTableRows(image.VerbWords, "the verbs", value);
  VisitTableRows(image.NounWords, "the nouns", value);
  VisitTableRows(image.Rooms, "the room table", [&visit](const ValueName& what, auto& room) {
    std::apply([&](auto&... fields) { visit.Line(what, fields...); }, room);
  });
  VisitTableRows(image.Messages, "the messages", value);
  VisitTableRows(image.Items, "the items", [&visit](const ValueName& what, auto& item) {
    visit.Line(what, item.text, item.location, item.noun, item.attributes);
  });
  VisitTableRows(image.AdverbWords, "the adverbs", value);
  VisitTableRows(image.PrepWords, "the prepositions", value);
  VisitTableRows(image.Substitutions, "the substitutions", value);
  VisitTableRows(image.ObjectPictures, "the object pictures", [&visit](const ValueName& what, auto& row) {
    visit.Line(what, row.room, row.item, row.picture);
  });
  VisitTableRows(image.SpareNumbers, "the spare numbers", value);
}

// The whole file: the header, then the tables.
template <class Image, class Visitor>
void VisitDatabaseLayout(Image& image, Visitor& visit) {
  VisitDatabaseHeader(image, visit);
  VisitDatabaseTables(image, visit);
}

}  // namespace talework
