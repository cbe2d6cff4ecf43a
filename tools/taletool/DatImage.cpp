/*
 * Turns the bytes of a database file into a DatImage and a DatImage back into text. Reading takes
 * nineteen header values, uses the highest indices among them as row counts, and fills the tables
 * one after another from the same reader, so the order of the calls is the file format. Writing
 * goes through the same order and takes the counts from the table sizes, so both functions must
 * change together. Two small conversions map message numbers to the codes used in the file and
 * back, around the gap that the command codes take up.
 */
#include "taletool/DatImage.h"

#include "world/DatabaseLoader.h"

namespace talework::tool {
namespace {

// Names row `row` of a table for an error report; the text is only made for a report.
ValueName Row(std::string_view table, std::size_t row) {
  return {table, static_cast<long>(row)};
}

// A highest index from the header: any value from 0 up, the capacity is not imposed here.
std::size_t ReadCount(ValueReader& reader, int number, std::string_view name) {
  const std::string what = "header value " + std::to_string(number) + " (" + std::string(name) + ")";
  const Int16 value = reader.ReadInteger(what);
  // Checked before the cast, since -2 would turn into a huge row count. A highest index of 0 means
  // one row and 11 means twelve, so no table comes out empty.
  if (value < 0) reader.Fail(what, "a highest index cannot be negative");
  return static_cast<std::size_t>(value) + 1;
}

template <class T, class ReadOne>
void ReadTable(std::vector<T>& table, std::size_t rows, ReadOne readOne) {
  // All rows exist before the first one is read, so readOne fills each in place, in the order the
  // rows have in the file.
  table.resize(rows);
  for (std::size_t i = 0; i < rows; ++i) readOne(table[i], i);
}

}  // namespace

// Message 51 keeps code 51, while message 52 gets 52 + 76 = 128, the first code after the command
// codes.
int MessageCode(int number) {
  return number < 52 ? number : number + 76;
}

// Undoes MessageCode: 128 gives 52, and 100 gives -1. There is no upper check, so a caller still
// has to compare the result with the size of its message table.
int MessageNumber(int code) {
  if (code < 0 || (code >= 52 && code < 128)) return -1;
  return code < 52 ? code : code - 76;
}

DatImage ReadDatImage(std::string_view fileName, std::string_view bytes) {
  DatImage image;
  ValueReader reader(fileName, bytes);
  image.AdventureTitle = reader.ReadText("header value 1 (AdventureTitle)");
  // The counts stay in locals because the image holds no highest indices; its table sizes stand
  // for them.
  const std::size_t items = ReadCount(reader, 2, "LastItem");
  const std::size_t actions = ReadCount(reader, 3, "LastActionIndex");
  const std::size_t nouns = ReadCount(reader, 4, "LastNoun");
  const std::size_t verbs = ReadCount(reader, 5, "LastVerb");
  const std::size_t rooms = ReadCount(reader, 6, "LastRoom");
  image.MaxCarry = reader.ReadInteger("header value 7 (MaxCarry)");
  image.StartRoom = reader.ReadInteger("header value 8 (StartRoom)");
  const std::size_t messages = ReadCount(reader, 9, "LastMessage");
  image.TreasureRoom = reader.ReadInteger("header value 10 (TreasureRoom)");
  image.DatabaseVersion = reader.ReadInteger("header value 11 (DatabaseVersion)");
  const std::size_t preps = ReadCount(reader, 12, "LastPrep");
  const std::size_t adverbs = ReadCount(reader, 13, "LastAdverb");
  image.Unused[0] = reader.ReadInteger("header value 14 (unused)");
  image.Unused[1] = reader.ReadInteger("header value 15 (unused)");
  const std::size_t substitutions = ReadCount(reader, 16, "LastSubstitution");
  image.Unused[2] = reader.ReadInteger("header value 17 (unused)");
  const std::size_t pictures = ReadCount(reader, 18, "LastObjectPicture");
  const std::size_t spares = ReadCount(reader, 19, "LastSpareNumber");

  // The outer call fixes the table's name for error reports, the inner one reads a row. The name
  // is held as a view, which the literals passed below outlive.
  const auto text = [&reader](std::string_view table) {
    return [&reader, table](std::string& entry, std::size_t i) { entry = reader.ReadText(Row(table, i)); };
  };
  // The tables do not follow the order of their counts: verbs come before nouns and adverbs before
  // prepositions, the reverse of the header.
  ReadTable(image.ActionTable, actions,
            [&](Int16& value, std::size_t i) { value = reader.ReadInteger(Row("the action table", i)); });
  ReadTable(image.VerbWords, verbs, text("the verbs"));
  ReadTable(image.NounWords, nouns, text("the nouns"));
  ReadTable(image.Rooms, rooms, [&](RoomEntry& room, std::size_t i) {
    for (Int16& field : room) field = reader.ReadInteger(Row("the room table", i));
  });
  ReadTable(image.Messages, messages, text("the messages"));
  ReadTable(image.Items, items, [&](ItemEntry& item, std::size_t i) {
    // One name serves all four values of the row, so a report points at the item rather than at a
    // single field.
    const ValueName what = Row("the items", i);
    item.text = reader.ReadText(what);
    item.location = reader.ReadInteger(what);
    item.noun = reader.ReadInteger(what);
    item.attributes = reader.ReadInteger(what);
  });
  ReadTable(image.AdverbWords, adverbs, text("the adverbs"));
  ReadTable(image.PrepWords, preps, text("the prepositions"));
  ReadTable(image.Substitutions, substitutions, text("the substitutions"));
  ReadTable(image.ObjectPictures, pictures, [&](PictureEntry& row, std::size_t i) {
    const ValueName what = Row("the object pictures", i);
    row.room = reader.ReadInteger(what);
    row.item = reader.ReadInteger(what);
    row.picture = reader.ReadInteger(what);
  });
  ReadTable(image.SpareNumbers, spares,
            [&](Int16& value, std::size_t i) { value = reader.ReadInteger(Row("the spare numbers", i)); });
  return image;
}

std::string WriteDatImage(const DatImage& image) {
  std::string out;
  // Sized once for the file: a value's line takes at most 8 bytes, a text's its own and 4.
  std::size_t size = 32 * 8 + image.AdventureTitle.size();
  for (const auto* texts : {&image.VerbWords, &image.NounWords, &image.Messages, &image.AdverbWords,
                            &image.PrepWords, &image.Substitutions}) {
    for (const std::string& text : *texts) size += text.size() + 4;
  }
  // The 4 is two quotes and CR LF; the 7 is a comma and up to six characters, as in -32768.
  for (const ItemEntry& item : image.Items) size += item.text.size() + 4 + 3 * 7;
  size += 8 * (image.ActionTable.size() + image.SpareNumbers.size()) + 8 * kRoomFields * image.Rooms.size() +
          24 * image.ObjectPictures.size();
  out.reserve(size);
  const auto end = [&out] { out += "\r\n"; };
  const auto number = [&out](long value) { out += std::to_string(value); };
  // A text with a double quote in it can only be stored bare (the compiler sees that it
  // can be: no comma, no blank at either end, no quote in front).
  const auto text = [&out](const std::string& value) {
    const bool bare = value.find('"') != std::string::npos;
    if (!bare) out += '"';
    out += value;
    if (!bare) out += '"';
  };
  const auto numberLine = [&](long value) {
    number(value);
    end();
  };
  const auto textLine = [&](const std::string& value) {
    text(value);
    end();
  };
  // The header in the order ReadDatImage expects. An empty table would give -1, which ReadCount
  // refuses, so each table needs at least one row if the file is to be read again.
  textLine(image.AdventureTitle);
  numberLine(Last(image.Items));
  numberLine(Last(image.ActionTable));
  numberLine(Last(image.NounWords));
  numberLine(Last(image.VerbWords));
  numberLine(Last(image.Rooms));
  numberLine(image.MaxCarry);
  numberLine(image.StartRoom);
  numberLine(Last(image.Messages));
  numberLine(image.TreasureRoom);
  numberLine(image.DatabaseVersion);
  numberLine(Last(image.PrepWords));
  numberLine(Last(image.AdverbWords));
  numberLine(image.Unused[0]);
  numberLine(image.Unused[1]);
  numberLine(Last(image.Substitutions));
  numberLine(image.Unused[2]);
  numberLine(Last(image.ObjectPictures));
  numberLine(Last(image.SpareNumbers));
  for (Int16 value : image.ActionTable) numberLine(value);
  for (const auto& verb : image.VerbWords) textLine(verb);
  for (const auto& noun : image.NounWords) textLine(noun);
  for (const RoomEntry& room : image.Rooms) {
    for (std::size_t field = 0; field < room.size(); ++field) {
      if (field > 0) out += ',';
      number(room[field]);
    }
    end();
  }
  for (const auto& message : image.Messages) textLine(message);
  for (const ItemEntry& item : image.Items) {
    text(item.text);
    // The row stays on one line, such as "Lamp",3,5,2 for an item at 3 with noun 5 and attributes
    // 2.
    for (const Int16 value : {item.location, item.noun, item.attributes}) {
      out += ',';
      number(value);
    }
    end();
  }
  for (const auto& adverb : image.AdverbWords) textLine(adverb);
  for (const auto& prep : image.PrepWords) textLine(prep);
  for (const auto& substitution : image.Substitutions) textLine(substitution);
  for (const PictureEntry& row : image.ObjectPictures) {
    number(row.room);
    out += ',';
    number(row.item);
    out += ',';
    number(row.picture);
    end();
  }
  for (Int16 value : image.SpareNumbers) numberLine(value);
  return out;
}

}  // namespace talework::tool
