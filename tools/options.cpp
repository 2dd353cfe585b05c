#include "options.h"

#include <getopt.h>

#include <cctype>

#include "messages.h"

namespace qxfmt::tool {
namespace {

// Values of the long options without a short form start past every char.
constexpr int kLongOnly = 256;

// "-5", "-1.5" and "-.5" are values, never options.
bool LooksLikeValue(std::string_view word) {
  return word.size() >= 2 && word[0] == '-' &&
         (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.');
}

int HasArgument(const Option& o) {
  if (o.metavar.empty()) return no_argument;
  return o.metavar.front() == '[' ? optional_argument : required_argument;
}

// The options whose names start with `name` (what getopt_long matched).
std::vector<const Option*> Candidates(const std::vector<Option>& options, std::string_view name) {
  std::vector<const Option*> found;
  for (const Option& o : options) {
    if (o.name == name) return {&o};
    if (o.name.starts_with(name)) found.push_back(&o);
  }
  return found;
}

// The message for an option getopt_long refused; `word` is the argument it
// was reading.
std::string Refusal(int code, std::string_view word, const std::vector<Option>& options) {
  if (word.starts_with("--")) {
    const std::string_view name = word.substr(2, word.find('=') - 2);
    const std::vector<const Option*> found = Candidates(options, name);
    if (found.empty()) return "unrecognized option " + Quoted("--" + std::string(name));
    if (found.size() > 1) {
      std::string m =
          "option " + Quoted("--" + std::string(name)) + " is ambiguous; possibilities:";
      for (const Option* o : found) m.append(" '--").append(o->name).append("'");
      return m;
    }
    const std::string full = "option '--" + std::string(found.front()->name) + "'";
    return code == ':' ? full + " requires an argument" : full + " doesn't allow an argument";
  }
  const char letter = static_cast<char>(optopt);
  if (code == ':') return "option requires an argument -- " + Quoted(std::string(1, letter));
  return "invalid option -- " + Quoted(std::string(1, letter));
}

}  // namespace

std::optional<std::string> ParseOptions(std::span<char* const> args,
                                        const std::vector<Option>& options, Operands where,
                                        std::vector<std::string_view>& operands) {
  // "-" returns every value in order (so "-5" can be told from an option),
  // "+" stops at the first; ":" reports a missing argument apart.
  std::string shorts = where == Operands::kAnywhere ? "-:" : "+:";
  std::vector<std::string> names;
  names.reserve(options.size());
  std::vector<option> longs;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Option& o = options[i];
    names.emplace_back(o.name);
    const int has = HasArgument(o);
    longs.push_back({names.back().c_str(), has, nullptr,
                     o.short_name != 0 ? o.short_name : kLongOnly + static_cast<int>(i)});
    if (o.short_name != 0) {
      shorts += o.short_name;
      if (has != no_argument) shorts += has == optional_argument ? "::" : ":";
    }
  }
  longs.push_back({nullptr, 0, nullptr, 0});

  char program[] = "qxfmt";
  std::vector<char*> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  const int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);

  // getopt_long keeps its state between runs (qxfmt batch runs many): a
  // call with optind 0 on no arguments starts it afresh.
  opterr = 0;
  optind = 0;
  char* none[] = {program, nullptr};
  getopt_long(1, none, shorts.c_str(), longs.data(), nullptr);
  optind = 1;

  bool between_words = true;  // false inside a group of short options ("-zd,")
  for (;;) {
    if (between_words && where == Operands::kAnywhere && optind < argc &&
        LooksLikeValue(argv[static_cast<std::size_t>(optind)])) {
      operands.emplace_back(argv[static_cast<std::size_t>(optind++)]);
      continue;
    }
    const int word = optind;
    const int code = getopt_long(argc, argv.data(), shorts.c_str(), longs.data(), nullptr);
    if (code == -1) break;
    between_words = optind != word;
    if (code == 1) {
      operands.emplace_back(optarg);
      continue;
    }
    if (code == '?' || code == ':')
      return Refusal(code, argv[static_cast<std::size_t>(word)], options);
    const Option* o = nullptr;
    for (const Option& candidate : options)
      if (code == (candidate.short_name != 0
                       ? candidate.short_name
                       : kLongOnly + static_cast<int>(&candidate - options.data())))
        o = &candidate;
    const std::string_view value = optarg != nullptr ? optarg : "";
    // "--header 2" reads as the flag and a value "2": when the word after an
    // option whose value is optional would be that value, say how to give it.
    if (HasArgument(*o) == optional_argument && optarg == nullptr && optind < argc &&
        argv[static_cast<std::size_t>(word)][1] == '-') {
      const std::string_view next = argv[static_cast<std::size_t>(optind)];
      if (o->set(next) == nullptr)
        return "option '--" + std::string(o->name) + "' takes its value only after '=': write " +
               Quoted("--" + std::string(o->name) + "=" + std::string(next)) +
               ", or put '--' before the value";
    }
    if (const char* expected = o->set(value))
      return "invalid argument " + Quoted(value) + " for '--" + std::string(o->name) +
             "': expected " + expected;
  }
  for (; optind < argc; ++optind) operands.emplace_back(argv[static_cast<std::size_t>(optind)]);
  return std::nullopt;
}

std::string OptionsHelp(const std::vector<Option>& options) {
  constexpr std::size_t kHelpColumn = 30;
  std::string h = "Options:\n";
  for (const Option& o : options) {
    std::string left = o.short_name != 0 ? std::string("  -") + o.short_name + ", --" : "      --";
    left.append(o.name);
    if (!o.metavar.empty()) {
      if (o.metavar.front() == '[')
        left.append("[=").append(o.metavar.substr(1));
      else
        left.append("=").append(o.metavar);
    }
    left.append(left.size() < kHelpColumn ? kHelpColumn - left.size() : 1, ' ');
    if (left.size() > kHelpColumn) left.append("\n").append(kHelpColumn, ' ');
    std::string_view help = o.help;
    for (std::size_t nl; (nl = help.find('\n')) != std::string_view::npos;) {
      left.append(help.substr(0, nl + 1)).append(kHelpColumn, ' ');
      help.remove_prefix(nl + 1);
    }
    h.append(left).append(help).append("\n");
  }
  return h;
}

}  // namespace qxfmt::tool
