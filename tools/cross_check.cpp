// Prints, for a seed and a count of random inputs, one line per input and computation path with
// every result as a bit pattern in hexadecimal: TextToNumber, StoreSingle, FormatNumber, the
// capacitance scale, the computations of the four instantaneous screens with their extended steps
// and the time-constant tables. Built natively and as WebAssembly, the two outputs must be
// identical (tools/cross-check compares them line by line).
//
//   zentharo-cross-check SEED COUNT [PATH]   (PATH: text, single, format, scale, rc-charge,
//                                             rl-rise, rl-moment, rc-moment, tables)

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "numbers/decimal_scale.h"
#include "numbers/extended.h"
#include "numbers/extended_functions.h"
#include "numbers/number_format.h"
#include "numbers/text_to_number.h"
#include "numbers/wide_integer.h"
#include "numbers/oracle_inputs.h"
#include "instantaneous/instantaneous_computations.h"
#include "terminal/scripted_terminal.h"
#include "timeconstant/time_constant_screens.h"

namespace zentharo {
namespace {

void Print(const char* path, std::int64_t index, const std::string& fields) {
  std::printf("%s %" PRId64 " %s\n", path, index, fields.c_str());
}

std::string Hex(std::uint64_t bits, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*" PRIx64, digits, bits);
  return text;
}
std::string Hex(double value) {
  return Hex(BitCast<std::uint64_t>(value), 16);
}
std::string Hex(float value) {
  return Hex(BitCast<std::uint32_t>(value), 8);
}
std::string Hex(Extended value) {
  return Hex(value.SignExponent(), 4) + Hex(value.Significand(), 16);
}

// A positive circuit value as typed: 1 to 7 digits and a power of ten from -15 to 6.
float TypedValue(OracleInputs& inputs) {
  const std::uint64_t digits = inputs.Mantissa() % 10'000'000 + 1;
  return StoreSingle(TextToNumber(OracleInputs::Text(digits, inputs.DecimalExponent(-15, 6))));
}

void CheckOne(OracleInputs& inputs, std::int64_t i, std::string_view path) {
  const auto wanted = [&](std::string_view name) { return path.empty() || path == name; };
  // Every path draws its inputs, so a path alone sees the same inputs as all together.
  const std::uint64_t mantissa = inputs.Mantissa();
  int exponent = inputs.DecimalExponent(-60, 60);
  if (i % 8 == 0)
    exponent =
        inputs.Coin() ? inputs.DecimalExponent(290, 310) : inputs.DecimalExponent(-345, -300);
  const std::string text = OracleInputs::Text(mantissa, exponent);
  if (wanted("text")) Print("text", i, text + " " + Hex(TextToNumber(text)));

  const double product = TextToNumber(text) * static_cast<double>(inputs.Single());
  if (wanted("single")) Print("single", i, Hex(product) + " " + Hex(StoreSingle(product)));

  const float single = inputs.Single();
  if (wanted("format")) Print("format", i, Hex(single) + " " + FormatNumber(single));

  const double typed = TextToNumber(OracleInputs::Text(mantissa % 10'000'000, exponent % 40));
  const int unitExponent = inputs.Coin() ? -12 : -6;
  if (wanted("scale")) {
    Print("scale", i,
          Hex(typed) + " " + std::to_string(unitExponent) + " " +
              Hex(StoreExtendedSingle(Extended(typed) * PowerOfTen(unitExponent))));
  }

  const float supply = TypedValue(inputs);
  const float resistance = TypedValue(inputs);
  const float reactance = TypedValue(inputs);  // C or L
  const float time = TypedValue(inputs);
  const float resistorVoltage = StoreSingle(static_cast<double>(supply) *
                                            (static_cast<double>(inputs.Bits() >> 11) * 0x1p-53));
  const std::string circuit =
      Hex(supply) + " " + Hex(resistance) + " " + Hex(reactance) + " " + Hex(time);
  using namespace instantaneous;
  if (wanted("rc-charge")) {
    const RcCircuitAndTime rc{supply, resistance, reactance, time};
    const Extended x = ChargeExponent(rc);
    const RcState state = ChargeAt(rc);
    Print("rc-charge", i,
          circuit + " " + Hex(x) + " " + Hex(Power(ExponentialBase, x)) + " " + Hex(state.Current) +
              " " + Hex(state.ResistorVoltage) + " " + Hex(state.CapacitorVoltage));
  }
  if (wanted("rl-rise")) {
    const RlCircuitAndTime rl{supply, resistance, reactance, time};
    const Extended x = RiseExponent(rl);
    const RlState state = RiseAt(rl);
    Print("rl-rise", i,
          circuit + " " + Hex(x) + " " + Hex(Power(ExponentialBase, x)) + " " + Hex(state.Current) +
              " " + Hex(state.ResistorVoltage) + " " + Hex(state.InductorVoltage));
  }
  const std::string moment =
      Hex(supply) + " " + Hex(resistorVoltage) + " " + Hex(resistance) + " " + Hex(reactance);
  if (wanted("rl-moment")) {
    const RlCircuitAndVoltage rl{supply, resistance, reactance, resistorVoltage};
    const RlMoment result = MomentOf(rl);
    Print("rl-moment", i,
          moment + " " + Hex(MomentLogarithm(rl)) + " " + Hex(result.Time) + " " +
              Hex(result.InductorVoltage));
  }
  if (wanted("rc-moment")) {
    const RcCircuitAndVoltage rc{supply, resistance, reactance, resistorVoltage};
    Print("rc-moment", i, moment + " " + Hex(MomentLogarithm(rc)) + " " + Hex(MomentOf(rc).Time));
  }
  if (wanted("tables")) {
    ScriptedTerminal terminal;
    Console console(terminal);
    TimeConstantValues values;
    values.Resistance = resistance;
    values.Capacitance = reactance;
    values.Inductance = reactance;
    values.SupplyVoltage = supply;
    std::string line = circuit;
    const auto append = [&line](const std::array<float, 5>& column) {
      for (const float value : column) line.append(" ").append(Hex(value));
    };
    ComputeRcTable(console, values, "");
    append(values.Current);
    append(values.ReactiveVoltage);
    ComputeRlTable(console, values, "");
    append(values.Current);
    append(values.TimeConstant);
    Print("tables", i, line);
  }
}

}  // namespace
}  // namespace zentharo

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zentharo-cross-check SEED COUNT [PATH]\n");
    return 2;
  }
#if defined(_WIN32)
  // Lines end with LF alone, as on every other build, so the outputs compare byte for byte.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const std::int64_t count = std::strtoll(argv[2], nullptr, 10);
  const std::string_view path = argc > 3 ? argv[3] : "";
  zentharo::OracleInputs inputs(seed);
  for (std::int64_t i = 0; i < count; ++i) zentharo::CheckOne(inputs, i, path);
  return 0;
}
