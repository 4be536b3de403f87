// The compiled half of the raylith package: the engine's calls, for the
// Python half (raylith/__init__.py), which reads the arguments, broadcasts
// the arrays and names the results.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "batches.h"
#include "element_inputs.h"
#include "media_set.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"
#include "raylith/screen/media_quantities.h"
#include "raylith/screen/reported_message.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace raylith::python {

namespace {

// The separators of a script's numbers: the decimal one asked for, and a
// thousands separator that differs from it.
NumberFormatSettings FormatWith(const std::string& decimal_separator) {
  // The separator is checked in bytes, so only a one-byte character passes and a multi-byte UTF-8
  // character is refused like any longer text.
  if (decimal_separator.size() != 1)
    throw ArgumentError("decimal_separator", Quoted(decimal_separator) + " is not one character");
  const char separator = decimal_separator.front();
  // The thousands separator always differs from the decimal one: "," gives the pair (',', '.'),
  // while "." or any other single character gives (that character, ',').
  return {separator, separator == ',' ? '.' : ','};
}

// One argument of a batch: a str, a Python float (its shortest decimal) or
// one float64 or float32 per element (a C-contiguous array of `count`, kept
// alive by `keep` while the batch runs).
ElementInput InputOf(const py::dict& inputs, const char* name, std::size_t count, std::vector<py::object>& keep) {
  // An argument the dict does not hold yields a default ElementInput, which the batches see
  // through Given() as an entry left empty.
  if (!inputs.contains(name)) return {};
  py::object value = inputs[name];
  // A str is handed over unchanged and is read later by the engine, element by element, as typed
  // text.
  if (py::isinstance<py::str>(value)) return {name, value.cast<std::string>()};
  // float32 arrays are tested before the general array branch, which would forcecast them to
  // float64; this way their values reach the engine as float32.
  if (py::isinstance<py::array_t<float>>(value)) {
    auto floats = py::array_t<float, py::array::c_style>::ensure(value);
    // A 0-d float32 array is one value for every element, so it becomes a single decimal text
    // rather than a per-element column.
    if (floats && floats.ndim() == 0) return {name, DecimalTextOf(*floats.data())};  // a float32 scalar
    // The size must equal count exactly. For example, 999 values for count 1000 raise
    // ArgumentError naming the argument, and ensure() yields a null array when it cannot convert.
    if (!floats || static_cast<std::size_t>(floats.size()) != count)
      throw ArgumentError(name, "has not one float32 per element");
    // ensure() may return a new contiguous copy, and only this reference holds it. Keeping it in
    // `keep` stops the buffer behind data() being freed while the batch reads it.
    keep.push_back(floats);
    return {name, floats.data()};
  }
  if (py::isinstance<py::array>(value)) {
    // Any other array, integer arrays included, is converted to C-contiguous float64 so the engine
    // reads one double per element.
    auto values = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(value);
    if (!values || static_cast<std::size_t>(values.size()) != count)
      throw ArgumentError(name, "has not one float64 per element");
    keep.push_back(values);
    return {name, values.data()};
  }
  // Any other value must cast to double, such as a Python int or float. It is turned into its
  // shortest decimal text so the engine reads it as if typed.
  return {name, DecimalTextOf(value.cast<double>())};
}

// The values handed over without a copy: the array owns them from now on.
py::array_t<double> ArrayOf(std::vector<double>&& values) {
  // The vector moves to the heap, so its buffer keeps its address. The capsule deletes it when
  // numpy releases the array, which uses that buffer as its data with no copy.
  auto* owned = new std::vector<double>(std::move(values));
  py::capsule owner(owned, [](void* p) { delete static_cast<std::vector<double>*>(p); });
  return py::array_t<double>(static_cast<py::ssize_t>(owned->size()), owned->data(), owner);
}

bool IsAscii(std::string_view text) {
  // Each byte below 0x80 is one whole character, which lets TextArrayOf widen ASCII text byte by
  // byte to UTF-32.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A numpy str array of `count` texts, which `for_each_text(visit)` hands
// to `visit` in order, filled here: a million Python str objects would cost
// more than the rods behind them.
template <class ForEachText>
py::array TextArrayOf(std::size_t count, const ForEachText& for_each_text) {
  // width starts at 1 so the dtype is never zero characters wide, even when count is 0 or every
  // text is empty.
  std::size_t width = 1;
  bool ascii = true;
  // for_each_text runs twice, once here to measure and once to fill, so it must hand over the same
  // texts in the same order both times.
  for_each_text([&](std::string_view text) {
    // For ASCII text, bytes equal characters, so text.size() is the width in UTF-32 code points;
    // any other text takes the branch below.
    width = std::max(width, text.size());
    ascii = ascii && IsAscii(text);
  });
  if (!ascii) {  // a medium's name in a message, say: Python decodes the UTF-8
    py::list texts;
    for_each_text([&](std::string_view text) { texts.append(py::str(std::string(text))); });
    // numpy picks the width itself from the decoded str objects, so UTF-8 sequences are never
    // widened byte by byte.
    return py::module_::import("numpy").attr("array")(texts, "dtype"_a = "str");
  }
  const std::vector<py::ssize_t> shape = {static_cast<py::ssize_t>(count)};
  // A fixed-width little-endian UTF-32 dtype: texts "1.5" and "12.25" give "<U5", and each row is
  // 5 char32_t.
  py::array array(py::dtype("<U" + std::to_string(width)), shape);
  auto* row = static_cast<char32_t*>(array.mutable_data());
  for_each_text([&](std::string_view text) {
    // Each ASCII byte becomes one char32_t. The rest of the row is zero-filled, which numpy reads
    // as the end of a shorter string, so "1.5" in a <U5 row reads back as "1.5".
    std::copy(text.begin(), text.end(), row);
    std::fill(row + text.size(), row + width, U'\0');
    row += width;
  });
  return array;
}

// Column `t` of the rods' texts, its parts end to end.
py::array TextArrayOf(const std::vector<std::array<TextColumn, kRodTextCount>>& text_parts, std::size_t t,
                      std::size_t count) {
  // Each part holds the consecutive elements RunSplit gave it, and the parts are visited in order,
  // so the texts come out in element order. count must be the total number of texts in column t.
  return TextArrayOf(count, [&](const auto& visit) {
    for (const auto& part : text_parts)
      for (std::size_t i = 0; i < part[t].size(); ++i) visit(part[t][i]);
  });
}

// The faults, one byte an element, and the failed elements' indices and
// messages, from which the Python half makes the error array.
py::tuple ErrorsOf(const ElementErrors& errors) {
  // One uint8 per element holds the ElementFault value, so the Python half can test every element
  // without a Python object each.
  py::array_t<std::uint8_t> faults(static_cast<py::ssize_t>(errors.fault.size()));
  std::transform(errors.fault.begin(), errors.fault.end(), faults.mutable_data(),
                 [](ElementFault f) { return static_cast<std::uint8_t>(f); });
  std::vector<std::int64_t> indices;
  py::list messages;
  // Failures are gathered part by part, so each part's indices come in the order it recorded them.
  for (const auto& part : errors.failed_by_part)
    for (const FailedElement& failed : part) {
      indices.push_back(static_cast<std::int64_t>(failed.element));
      messages.append(py::str(failed.message));
    }
  // Built from a pointer with no base object, the int64 array copies `indices`, so the local
  // vector may go when this returns.
  return py::make_tuple(faults, py::array_t<std::int64_t>(static_cast<py::ssize_t>(indices.size()), indices.data()),
                        messages);
}

// The rods' texts as the split loop packed them, for TextArrayOf on demand.
struct RodTexts {
  // One group of text columns per RunSplit part; TextArrayOf joins them back into element order.
  RodTextParts text_parts;
  // The total number of rods, which is the length of every column TextArrayOf builds.
  std::size_t count = 0;
};

RodInputs RodInputsOf(const py::dict& inputs, std::size_t count, std::vector<py::object>& keep) {
  // Aggregate initialisation, so the six inputs must stay in RodInputs' field order.
  return {InputOf(inputs, "diameter", count, keep),      InputOf(inputs, "area", count, keep),
          InputOf(inputs, "stored_energy", count, keep), InputOf(inputs, "gain", count, keep),
          InputOf(inputs, "ln_gain", count, keep),       InputOf(inputs, "rod_length", count, keep)};
}

py::tuple Rods(const MediumEntry& medium, const py::dict& inputs, std::size_t count) {
  // `keep` is declared before the GIL is released and outlives the computation. Its Python
  // references are therefore dropped only after the GIL is held again.
  std::vector<py::object> keep;
  const RodInputs in = RodInputsOf(inputs, count, keep);
  RodColumns columns;
  {
    // The GIL is released only while the engine computes: the inputs are already plain C++ views,
    // and building the dict and arrays below needs the GIL.
    py::gil_scoped_release released;
    columns = ComputeRods(medium, in, count);
  }
  py::dict numbers;
  // Column n of columns.numbers belongs to table row kRodNumbers[n], which also orders
  // _rod_fields.
  static constexpr auto kTable = RodQuantities();
  for (std::size_t n = 0; n < kRodNumbers.size(); ++n)
    numbers[py::str(kTable[kRodNumbers[n]].quantity.key)] = ArrayOf(std::move(columns.numbers[n]));
  return py::make_tuple(numbers, ErrorsOf(columns.errors));
}

// The same rods' texts, typed again when a script first reads one; they stay
// packed until it asks for a column: a million rods' eight columns as numpy
// str arrays cost more than the rods themselves.
std::shared_ptr<RodTexts> RodTextsOf(const MediumEntry& medium, const py::dict& inputs, std::size_t count) {
  // Declared before `released`, so `keep` is destroyed after the GIL is taken back at the end of
  // the function.
  std::vector<py::object> keep;
  const RodInputs in = RodInputsOf(inputs, count, keep);
  // Released for the rest of the function, including make_shared. pybind11 converts the returned
  // pointer only after this guard has taken the GIL back.
  py::gil_scoped_release released;
  return std::make_shared<RodTexts>(RodTexts{ComputeRodTexts(medium, in, count), count});
}

// A choice's words: one str for every element, or a list of one str per
// element (the Python half broadcast it), kept in `keep` while the batch runs.
ElementInput WordsOf(const py::dict& inputs, const char* name, std::size_t count,
                     std::deque<std::vector<std::string>>& keep) {
  if (!inputs.contains(name)) return {};
  py::object value = inputs[name];
  if (py::isinstance<py::str>(value)) return {name, value.cast<std::string>()};
  // A deque keeps earlier vectors in place as more are added, so the pointers stored in earlier
  // ElementInputs stay valid. A list holding anything but str fails in the cast.
  std::vector<std::string>& words = keep.emplace_back(value.cast<std::vector<std::string>>());
  // The length is checked after storing; a wrong length abandons the whole batch with an
  // ArgumentError naming the argument.
  if (words.size() != count) throw ArgumentError(name, "has not one word per element");
  return {name, &words};
}

py::tuple Amplifiers(const MediumEntry& medium, const py::dict& inputs, std::size_t count, bool each_pass) {
  std::vector<py::object> keep;
  std::deque<std::vector<std::string>> words;
  // The shape inputs start empty ({}), and the loop below fills them.
  AmplifyInputs in{InputOf(inputs, "diameter", count, keep),
                   InputOf(inputs, "area", count, keep),
                   InputOf(inputs, "stored_energy", count, keep),
                   InputOf(inputs, "gain", count, keep),
                   InputOf(inputs, "ln_gain", count, keep),
                   InputOf(inputs, "input_energy", count, keep),
                   InputOf(inputs, "passes", count, keep),
                   InputOf(inputs, "transmission", count, keep),
                   {}};
  for (ShapeInput input : AllShapeInputs()) {
    const auto i = static_cast<std::size_t>(input);
    const char* name = ShapeArguments()[i];
    // Shape arguments that are words accept a str or a list of str, and the numeric ones go
    // through InputOf.
    in.shape[i] = IsShapeWord(input) ? WordsOf(inputs, name, count, words) : InputOf(inputs, name, count, keep);
  }
  // Stays 0 without each_pass. With each_pass it is 1 when passes is not given, or the shared
  // passes value when it is.
  std::int32_t each_pass_of = 0;
  if (each_pass) {
    // each_pass needs one pass count for the whole call, so per-element passes are refused.
    if (!in.passes.Given())
      each_pass_of = 1;
    else if (!in.passes.IsShared())
      throw ArgumentError("passes", "one number of passes for every element with each_pass");
    else {
      py::gil_scoped_release released;
      // PassesAt reads element 0 on this thread, so the arithmetic mode is set here first.
      EstablishArithmeticMode();
      each_pass_of = PassesAt(in.passes, 0);
    }
  }
  AmplifierColumns columns;
  {
    py::gil_scoped_release released;
    columns = ComputeAmplifiers(medium, in, count, each_pass_of);
  }
  py::dict numbers;
  static constexpr auto kTable = AmplifierQuantities();
  static constexpr auto kFields = AmplifierFieldQuantities();
  // Column n belongs to table row kFields[n], the same order _amplification_fields gives the
  // Python half.
  for (std::size_t n = 0; n < kFields.size(); ++n)
    numbers[py::str(kTable[kFields[n]].quantity.key)] = ArrayOf(std::move(columns.numbers[n]));
  // The pass count actually used is returned as the third item alongside the results.
  return py::make_tuple(numbers, ErrorsOf(columns.errors), each_pass_of);
}

py::tuple QSwitches(const MediumEntry& medium, const py::dict& inputs, std::size_t count) {
  std::vector<py::object> keep;
  // Aggregate initialisation, so the eight inputs follow QSwitchInputs' field order.
  const QSwitchInputs in{InputOf(inputs, "diameter", count, keep),      InputOf(inputs, "area", count, keep),
                         InputOf(inputs, "stored_energy", count, keep), InputOf(inputs, "gain", count, keep),
                         InputOf(inputs, "ln_gain", count, keep),       InputOf(inputs, "loss", count, keep),
                         InputOf(inputs, "reflectivity", count, keep),  InputOf(inputs, "cavity_length", count, keep)};
  QSwitchColumns columns;
  {
    py::gil_scoped_release released;
    columns = ComputeQSwitches(medium, in, count);
  }
  py::dict numbers;
  static constexpr auto kTable = QSwitchQuantities();
  static constexpr auto kFields = QSwitchFieldQuantities();
  for (std::size_t n = 0; n < kFields.size(); ++n)
    numbers[py::str(kTable[kFields[n]].quantity.key)] = ArrayOf(std::move(columns.numbers[n]));
  return py::make_tuple(numbers, ErrorsOf(columns.errors));
}

// FormatGeneral of each value, a numpy str array in their order.
py::array FormatGeneralArray(const py::array_t<double, py::array::c_style | py::array::forcecast>& values,
                             const std::string& decimal_separator) {
  // The separator is checked before any formatting, so a bad one raises before a value is touched.
  const NumberFormatSettings format = FormatWith(decimal_separator);
  EstablishArithmeticMode();
  const std::size_t count = static_cast<std::size_t>(values.size());
  const double* data = values.data();
  // The values are formatted twice, once while TextArrayOf measures and once while it fills.
  return TextArrayOf(count, [&](const auto& visit) {
    for (std::size_t i = 0; i < count; ++i) visit(FormatGeneral(data[i], format));
  });
}

std::vector<std::string> RodTextNames() {
  static constexpr auto kTable = RodQuantities();
  std::vector<std::string> names;
  // Names follow kRodTexts, so a name's position in this list is the column index t used in
  // text_parts.
  for (std::size_t t : kRodTexts) names.emplace_back(kTable[t].quantity.key);
  return names;
}

// What the package names its results' fields by and documents them with:
// (key, unit, note) of each, in the fields' order.
template <class Table, std::size_t kCount>
py::list FieldsOf(const Table& table, const std::array<std::size_t, kCount>& places) {
  py::list fields;
  // `places` picks the table rows and their order, giving one (key, unit, note) tuple per result
  // field.
  for (std::size_t i : places) {
    const auto& entry = table[i];
    fields.append(py::make_tuple(py::str(entry.quantity.key), py::str(entry.quantity.unit), py::str(entry.note)));
  }
  return fields;
}

// Raises the package's own exception class, made in raylith/errors.py.
void RaiseError(const char* class_name, py::object instance_arguments) {
  // The class is looked up at raise time, and instance_arguments is unpacked as its constructor's
  // arguments.
  py::object error_class = py::module_::import("raylith.errors").attr(class_name);
  py::object error = error_class(*instance_arguments);
  // This only sets the pending Python error; pybind11 sees it once the translator returns.
  PyErr_SetObject(error_class.ptr(), error.ptr());
}

}  // namespace

}  // namespace raylith::python

using namespace raylith;
using namespace raylith::python;

PYBIND11_MODULE(_raylith, m) {
  m.doc() = "The compiled engine of the raylith package; import raylith instead.";

  py::register_exception_translator([](std::exception_ptr failure) {
    // Only ArgumentError and Exception are caught here, in that order. Any other exception leaves
    // this translator and is left to pybind11's own translators.
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const ArgumentError& error) {
      // InputError receives the message and the name of the argument at fault.
      RaiseError("InputError", py::make_tuple(error.what(), error.Argument()));
    } catch (const Exception& error) {
      RaiseError("ComputationError", py::make_tuple(ReportedMessage(error.Message())));
    }
  });

  py::class_<MediumEntry> medium_class(m, "Medium",
                                       "A medium of the list: built in, or from a media file. Read-only; the "
                                       "constants are the binary64 values the engine computes with.");
  // The list's constants, as raylith-calc media writes them.
  for (const MediumQuantity& q : MediumQuantities()) {
    // Quantities without a constant accessor get no property from this loop.
    if (!q.constant) continue;
    const auto constant = q.constant;
    // Whole-number quantities come back as Python int through a cast that drops any fraction; all
    // others come back as float.
    const bool whole = q.quantity.form == QuantityForm::kWholeNumber;
    const std::string doc =
        std::string(q.note) + (q.quantity.unit.empty() ? "" : ", " + std::string(q.quantity.unit)) + ".";
    medium_class.def_property_readonly(
        std::string(q.quantity.key).c_str(),
        [constant, whole](const MediumEntry& e) -> py::object {
          // The value comes from the list entry this medium points at by its index.
          const double value = *constant(e.list[static_cast<std::size_t>(e.index)]);
          if (whole) return py::int_(static_cast<std::int32_t>(value));
          return py::float_(value);
        },
        doc.c_str());
  }
  // Where a constant that may be left to its default comes from.
  for (const MediumQuantity& q : MediumQuantities()) {
    if (!q.origin_of) continue;
    // origin_of is a pointer to a member of the list entry, and OriginOf turns it into text.
    const auto origin_of = q.origin_of;
    const std::string doc = std::string(q.note) + ".";
    medium_class.def_property_readonly(
        std::string(q.quantity.key).c_str(),
        [origin_of](const MediumEntry& e) {
          return std::string(OriginOf(e.list[static_cast<std::size_t>(e.index)].*origin_of));
        },
        doc.c_str());
  }
  medium_class
      .def_readonly("position", &MediumEntry::position, "Its number in the list, from 1, as raylith-calc counts.")
      .def_readonly("name", &MediumEntry::name, "Its text in the list.")
      .def_readonly("source", &MediumEntry::source,
                    "Where a medium of the media file takes its values from; empty when built in or not given.")
      .def_property_readonly(
          "hv_las", [](const MediumEntry& e) { return e.values.hv_las; }, "Photon energy of the laser transition, J.")
      .def_readonly("saturation_fluence", &MediumEntry::saturation_fluence, "Es = hv_las / sigma_las, J/cm^2.")
      .def_readonly("saturation_intensity", &MediumEntry::saturation_intensity, "Is = Es / tau_las, W/cm^2.")
      .def_property_readonly(
          "report_lines",
          [](const MediumEntry& e) {
            // Copied into a tuple so Python receives an immutable sequence.
            return py::tuple(py::cast(std::vector<std::string>(e.report_lines.begin(), e.report_lines.end())));
          },
          "The eight lines of the window's parameter list, numbers written with '.'.")
      .def("__repr__", [](const MediumEntry& e) {
        return "<raylith.Medium " + std::to_string(e.position) + " " + Quoted(e.name) + ">";
      });

  py::class_<MediaSet>(m, "_MediaSet")
      .def_readonly("problems", &MediaSet::problems)
      .def_readonly("file_named", &MediaSet::file_named)
      .def("entries",
           [](const MediaSet& media) {
             // Each call sets the arithmetic mode on the calling thread before the engine reads
             // media values.
             EstablishArithmeticMode();
             return EntriesOf(media);
           })
      .def("choose", [](const MediaSet& media, const std::string& text) {
        EstablishArithmeticMode();
        return ChooseMedium(media, text);
      });

  // The media file is read with the GIL released through the call guard.
  m.def("_read_media", &ReadMediaSet, py::arg("media_file"), py::call_guard<py::gil_scoped_release>());
  // The shared_ptr holder matches what RodTextsOf returns, so pybind11 can take over that pointer.
  py::class_<RodTexts, std::shared_ptr<RodTexts>>(m, "_RodTexts")
      .def("names", [](const RodTexts&) { return RodTextNames(); })
      .def("column", [](const RodTexts& texts, const std::string& name) {
        const std::vector<std::string> names = RodTextNames();
        const auto found = std::find(names.begin(), names.end(), name);
        // An unknown column name raises KeyError, as a dict lookup would.
        if (found == names.end()) throw py::key_error(name);
        // The name's index in RodTextNames is the text column t.
        return TextArrayOf(texts.text_parts, static_cast<std::size_t>(found - names.begin()), texts.count);
      });
  // These tables are built once, when the module is imported.
  m.attr("_rod_fields") = FieldsOf(RodQuantities(), kRodNumbers);
  m.attr("_rod_text_names") = RodTextNames();
  m.attr("_amplification_fields") = FieldsOf(AmplifierQuantities(), AmplifierFieldQuantities());
  m.def("_rod", &Rods, py::arg("medium"), py::arg("inputs"), py::arg("count"));
  m.def("_rod_texts", &RodTextsOf, py::arg("medium"), py::arg("inputs"), py::arg("count"));
  m.def("_amplify", &Amplifiers, py::arg("medium"), py::arg("inputs"), py::arg("count"), py::arg("each_pass"));
  m.attr("_qswitch_fields") = FieldsOf(QSwitchQuantities(), QSwitchFieldQuantities());
  m.def("_qswitch", &QSwitches, py::arg("medium"), py::arg("inputs"), py::arg("count"));

  m.def(
      "_format_general",
      [](double value, const std::string& decimal_separator) {
        const NumberFormatSettings format = FormatWith(decimal_separator);
        EstablishArithmeticMode();
        return FormatGeneral(value, format);
      },
      py::arg("value"), py::arg("decimal_separator") = ".");
  m.def("_format_general_array", &FormatGeneralArray, py::arg("values"), py::arg("decimal_separator"));
  m.def(
      "parse_decimal",
      [](const std::string& text, const std::string& decimal_separator) {
        const NumberFormatSettings format = FormatWith(decimal_separator);
        EstablishArithmeticMode();
        Extended value;
        try {
          // A text that is not a number raises EConvertError, which becomes an InputError naming
          // "text".
          value = ParseDecimal(text, format);
        } catch (const EConvertError& error) {
          throw ArgumentError("text", error.Message());
        }
        try {
          return value.ToDouble();
        } catch (const Exception&) {
          throw ArgumentError("text", Quoted(text) + " is too large for a binary64 number");
        }
      },
      py::arg("text"), py::arg("decimal_separator") = ".",
      "The window's reading of a text: a decimal numeral or \"Inf\"/\"Nan\", read in 80-bit extended\n"
      "precision and rounded once to binary64. Raises InputError for a text that is not a number or\n"
      "is beyond binary64.");
}
