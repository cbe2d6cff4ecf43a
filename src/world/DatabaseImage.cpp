#include "world/DatabaseImage.h"

#include <utility>

#include "world/DatabaseLayout.h"

namespace talework {
namespace {

// Reads each value of the layout into the image, with the checks of its limits.
class ImageReader {
 public:
  ImageReader(ValueReader& values, DatabaseLimits limits) : values_(values), limits_(limits) {}

  template <class... Values>
  void Line(const ValueName& what, Values&&... values) {
    (Read(what, values), ...);
  }

 private:
  void Read(const ValueName& what, Int16& value) { value = values_.ReadInteger(what); }
  void Read(const ValueName& what, std::string& text) { text = values_.ReadText(what); }
  void Read(const ValueName& what, ActionValue<Int16> action) {
    action.value = values_.ReadInteger(what);
    if (limits_ == DatabaseLimits::Engine && (action.value < 0 || action.value > 255))
      values_.Fail(what, "the value " + std::to_string(action.value) + " is outside 0 to 255");
  }
  template <class Table>
  void Read(const ValueName& what, HighestIndexOf<Table> index) {
    index.table.resize(static_cast<std::size_t>(ReadHighestIndex(what, index.capacity)) + 1);
  }
  Int16 ReadHighestIndex(const ValueName& what, int capacity) {
    const Int16 value = values_.ReadInteger(what);
    if (limits_ == DatabaseLimits::File) {
      if (value < 0) values_.Fail(what, "a highest index cannot be negative");
    } else if (value < 0 || value > capacity) {
      values_.Fail(what, std::to_string(value) + " is beyond the table, which holds rows 0 to " +
                             std::to_string(capacity));
    }
    return value;
  }

  ValueReader& values_;
  DatabaseLimits limits_;
};

// Writes each line of the layout: its values with commas between them, then CR LF.
class ImageWriter {
 public:
  explicit ImageWriter(std::string& out) : out_(out) {}

  template <class... Values>
  void Line(const ValueName&, const Values&... values) {
    const char* separator = "";
    ((out_ += separator, Write(values), separator = ","), ...);
    out_ += "\r\n";
  }

 private:
  void Write(Int16 value) { out_ += std::to_string(value); }
  // A text with a double quote in it can only be stored bare (the compiler sees that it
  // can be: no comma, no blank at either end, no quote in front).
  void Write(const std::string& text) {
    const bool bare = text.find('"') != std::string::npos;
    if (!bare) out_ += '"';
    out_ += text;
    if (!bare) out_ += '"';
  }
  void Write(ActionValue<const Int16> action) { Write(action.value); }
  template <class Table>
  void Write(HighestIndexOf<Table> index) {
    out_ += std::to_string(Last(index.table));
  }

  std::string& out_;
};

// The file's size at the most, so that its text is allocated once: a value's line takes at
// most 8 bytes, a text's its own and 4.
std::size_t WrittenSizeBound(const DatabaseImage& image) {
  constexpr std::size_t kValueLine = 8;
  std::size_t size = 19 * kValueLine + image.AdventureTitle.size();
  for (const auto* texts : {&image.VerbWords, &image.NounWords, &image.Messages, &image.AdverbWords,
                            &image.PrepWords, &image.Substitutions}) {
    for (const std::string& text : *texts) size += text.size() + 4;
  }
  for (const DatabaseItem& item : image.Items) size += item.text.size() + 4 + 3 * kValueLine;
  return size + kValueLine * (image.ActionTable.size() + image.SpareNumbers.size()) +
         kValueLine * kRoomFields * image.Rooms.size() + 3 * kValueLine * image.ObjectPictures.size();
}

Int16 Last16(const auto& table) {
  return static_cast<Int16>(Last(table));
}

}  // namespace

DatabaseHeader HeaderOf(const DatabaseImage& image) {
  return {.AdventureTitle = image.AdventureTitle,
          .LastItem = Last16(image.Items),
          .LastActionIndex = Last16(image.ActionTable),
          .LastNoun = Last16(image.NounWords),
          .LastVerb = Last16(image.VerbWords),
          .LastRoom = Last16(image.Rooms),
          .MaxCarry = image.MaxCarry,
          .StartRoom = image.StartRoom,
          .LastMessage = Last16(image.Messages),
          .TreasureRoom = image.TreasureRoom,
          .DatabaseVersion = image.DatabaseVersion,
          .LastPrep = Last16(image.PrepWords),
          .LastAdverb = Last16(image.AdverbWords),
          .LastSubstitution = Last16(image.Substitutions),
          .LastObjectPicture = Last16(image.ObjectPictures),
          .LastSpareNumber = Last16(image.SpareNumbers)};
}

DatabaseImage ReadDatabaseImage(std::string_view fileName, std::string_view bytes, DatabaseLimits limits,
                                const HeaderRead& headerRead) {
  DatabaseImage image;
  ValueReader values(fileName, bytes);
  ImageReader reader(values, limits);
  VisitDatabaseHeader(image, reader);
  if (headerRead) headerRead(HeaderOf(image));
  VisitDatabaseTables(image, reader);
  return image;
}

std::string WriteDatabaseImage(const DatabaseImage& image) {
  std::string out;
  out.reserve(WrittenSizeBound(image));
  ImageWriter writer(out);
  VisitDatabaseLayout(image, writer);
  return out;
}

}  // namespace talework
