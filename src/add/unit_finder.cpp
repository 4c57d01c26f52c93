/*
 * Sorts a flat list of entry names into units to install, files left out, or a single refusal that
 * ends the work at once. `find_units` runs in passes: it cuts and checks each name, looks for
 * files with equal names, turns the usable files into candidates, marks units by their *.PNL and
 * *.AIR files, gives each candidate a home, and flattens each unit. Later passes lean on earlier
 * ones, such as paths that have at least one part and no empty ones. Units refer to candidates by
 * index, and candidates to entries by index, so neither list may be reordered midway.
 */
#include "add/unit_finder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "platform/dos_names.h"

namespace tarnwick {
namespace {

// What a file is, by its extension.
enum class Family { kPanel, kAircraft, kSound, kArchive, kOther };

// The words in these lists must be upper case, since `listed` compares exactly and its callers
// pass upper-case text.
constexpr std::string_view kPanelExtensions[] = {"PNL", "BIN", "GAU", "ICN",
                                                 "PCX", "PIX", "STN", "PAN"};
constexpr std::string_view kArchiveExtensions[] = {"ZIP", "RAR", "7Z",  "ARJ", "LZH", "LHA",
                                                   "ARC", "ZOO", "CAB", "GZ",  "TGZ", "TAR",
                                                   "BZ2", "XZ",  "PAK", "SIT"};
constexpr std::string_view kSimulatorFolderNames[] = {"PANELS", "PILOTS", "TEXTURE"};
constexpr std::string_view kMacFolder = "__MACOSX";

template <size_t N>
bool listed(std::string_view word, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// Only the last dot counts: "a.tar.gz" gives "GZ". A name without a dot gives an empty string,
// which is in none of the lists.
std::string extension_of(std::string_view name) {
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : dos_upper(name.substr(dot + 1));
}

Family family_of(std::string_view name) {
  std::string extension = extension_of(name);
  if (listed(extension, kPanelExtensions)) return Family::kPanel;
  // The first character of a texture's extension is free, so "0AF" and "1AF" both match, while a
  // bare "AF" is too short.
  if (extension == "AIR" || (extension.size() == 3 && extension.substr(1) == "AF")) {
    return Family::kAircraft;
  }
  if (extension == "WAV") return Family::kSound;
  if (listed(extension, kArchiveExtensions)) return Family::kArchive;
  return Family::kOther;
}

bool is_ascii(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 128; });
}

bool holds_control_byte(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// An entry's name cut into its parts, with how messages show it.
struct Path {
  std::vector<std::string> parts;  // folders, then the file's own name
  std::string shown;               // the parts with "\" between, as stored
};

// Joins only the first `count` parts, so a caller can show a folder on the way to a file as well
// as the whole path.
std::string joined(const std::vector<std::string>& parts, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += '\\';
    text += parts[i];
  }
  return text;
}

std::string printable(std::string_view name) {
  std::string text(name);
  for (char& c : text) {
    if (holds_control_byte(std::string_view(&c, 1))) c = '?';
  }
  return text;
}

// Cuts `name` into parts ("\" read as "/"), or says why it is refused.
std::optional<Path> path_of(const SourceEntry& entry, FindRefusal* refusal) {
  std::string name = entry.name;
  std::replace(name.begin(), name.end(), '\\', '/');
  std::string shown = name;
  std::replace(shown.begin(), shown.end(), '/', '\\');
  // Tested before the other rules, so only this refusal has to mask bytes with "?"; the later ones
  // can show the name without doing so.
  if (holds_control_byte(name)) {
    *refusal = {Refusal::kControlByte, printable(shown), ""};
    return std::nullopt;
  }
  // A drive letter is refused even without a slash after it: "C:x.pnl" is a place on drive C, not
  // a file named so.
  bool drive = name.size() >= 2 && name[1] == ':' &&
               ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (name.empty() || name[0] == '/' || drive) {
    *refusal = {Refusal::kLeadsOutside, dos_upper(shown), ""};
    return std::nullopt;
  }
  // Archives write a folder as "C172/", and the slash would otherwise leave an empty last part.
  // Just one is dropped, so "C172//" is still refused, as is a file whose name ends in a slash.
  // The name cannot become empty, because one that starts with a slash was turned away above.
  if (entry.kind == SourceKind::kFolder && name.back() == '/') name.pop_back();
  Path path;
  size_t start = 0;
  // Takes one part a turn, up to the next slash or the end. "C172/./A.GAU" gives C172 and A.GAU,
  // since a "." part is dropped. A ".." is refused wherever it stands, even where it would lead
  // back inside, as in "A/../B.PNL".
  for (;;) {
    size_t end = name.find('/', start);
    std::string part = name.substr(start, end == std::string::npos ? end : end - start);
    if (part == "..") {
      *refusal = {Refusal::kLeadsOutside, dos_upper(shown), ""};
      return std::nullopt;
    }
    if (part.empty()) {
      *refusal = {Refusal::kEmptyPart, dos_upper(shown), ""};
      return std::nullopt;
    }
    if (part != ".") path.parts.push_back(std::move(part));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Reached by a name made of "." parts alone. `find_units` calls `parts.back()`, so a path
  // without parts must not get through.
  if (path.parts.empty()) {
    *refusal = {Refusal::kEmptyPart, dos_upper(shown), ""};
    return std::nullopt;
  }
  path.shown = joined(path.parts, path.parts.size());
  return path;
}

// A file that may go into a unit, with where it lies.
struct Candidate {
  size_t entry;
  Family family;
  std::vector<std::string> folder;  // upper case
  std::string name;                 // its own name, upper case
  std::string shown;
};

// One unit in the making. Its kind and folder together identify it; `lead` stays empty for sounds
// until their files are sorted.
struct FoundUnit {
  UnitKind kind;
  std::vector<std::string> folder;  // upper case
  std::string lead;
  std::string lead_shown;
  std::vector<size_t> candidates;  // indices into the candidates
};

// True when `unit` is a leading run of `folder`, compared part by part, so C172B does not count as
// below C172. The size test comes first because `std::equal` reads as many parts of `folder` as
// `unit` has.
bool is_below_or_at(const std::vector<std::string>& folder, const std::vector<std::string>& unit) {
  return folder.size() >= unit.size() && std::equal(unit.begin(), unit.end(), folder.begin());
}

bool takes(UnitKind kind, Family family) {
  if (family == Family::kOther) return true;  // a document
  return (kind == UnitKind::kPanel && family == Family::kPanel) ||
         (kind == UnitKind::kAircraft && family == Family::kAircraft);
}

Finding refused(FindRefusal refusal) {
  Finding finding;
  finding.refusal = std::move(refusal);
  return finding;
}

// Where a file goes: the units nearest above it that take its kind, else
// the only unit anywhere that takes it. Empty when none, or several, do.
std::vector<size_t> homes_of(const Candidate& file, const std::vector<FoundUnit>& units) {
  // Keeps the deepest units seen so far. For a document in C172\DOCS, with panel units at the top
  // and in C172, the second replaces the first. Two can tie only when a panel and an aircraft
  // share a folder, and then a document goes to both.
  std::vector<size_t> nearest;
  size_t depth = 0;
  for (size_t u = 0; u < units.size(); ++u) {
    if (!takes(units[u].kind, file.family) || !is_below_or_at(file.folder, units[u].folder)) {
      continue;
    }
    if (nearest.empty() || units[u].folder.size() > depth) {
      nearest = {u};
      depth = units[u].folder.size();
    } else if (units[u].folder.size() == depth) {
      nearest.push_back(u);
    }
  }
  if (!nearest.empty()) return nearest;
  std::vector<size_t> anywhere;
  for (size_t u = 0; u < units.size(); ++u) {
    if (takes(units[u].kind, file.family)) anywhere.push_back(u);
  }
  if (anywhere.size() == 1) return anywhere;
  return {};
}

}  // namespace

Finding find_units(const std::vector<SourceEntry>& entries, AddAs as) {
  Finding finding;
  std::vector<std::optional<Path>> paths;
  paths.reserve(entries.size());
  // Folder entries are checked here too, though later passes skip them. One path is pushed for
  // each entry, so `paths[i]` belongs to `entries[i]`.
  for (const SourceEntry& entry : entries) {
    FindRefusal refusal;
    std::optional<Path> path = path_of(entry, &refusal);
    if (!path) return refused(std::move(refusal));
    if (entry.kind == SourceKind::kLink)
      return refused({Refusal::kLink, dos_upper(path->shown), ""});
    if (entry.kind == SourceKind::kDevice) {
      return refused({Refusal::kDevice, dos_upper(path->shown), ""});
    }
    paths.push_back(std::move(path));
  }

  // The same name twice, or twice to DOS.
  std::map<std::string, size_t> by_upper_name;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].kind != SourceKind::kFile) continue;
    const Path& path = *paths[i];
    // `emplace` leaves an existing key alone and returns it, so `at->second` is the earlier file.
    // Same spelling means the name is there twice; different spelling means two names that DOS
    // takes for one.
    auto [at, fresh] = by_upper_name.emplace(dos_upper(path.shown), i);
    if (fresh) continue;
    const Path& first = *paths[at->second];
    if (first.shown == path.shown) return refused({Refusal::kTwice, dos_upper(path.shown), ""});
    return refused({Refusal::kCaseTwins, first.shown, path.shown});
  }

  // Each file: left out, refused, or a candidate for a unit.
  std::vector<Candidate> candidates;
  std::vector<std::string> left_out_shown;
  // Each shown name is listed once, so a __MACOSX folder with a hundred files makes one line.
  auto leave_out = [&](std::string shown, LeftOutWhy why) {
    if (std::find(left_out_shown.begin(), left_out_shown.end(), shown) != left_out_shown.end()) {
      return;
    }
    left_out_shown.push_back(shown);
    finding.left_out.push_back({std::move(shown), why});
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].kind != SourceKind::kFile) continue;
    const std::vector<std::string>& parts = paths[i]->parts;
    const std::string& own = parts.back();
    // A folder of a Mac's resource forks, or a hidden folder: left out whole.
    auto hidden = std::find_if(parts.begin(), parts.end() - 1, [](const std::string& part) {
      return dos_upper(part) == kMacFolder || part[0] == '.';
    });
    // The search stops before the file's own name, so a hit is a folder. For "X/__MACOSX/a/b" the
    // count is 2 and "X\__MACOSX\" is shown. These files are skipped before the archive test, so a
    // zip in there does not refuse the job.
    if (hidden != parts.end() - 1) {
      size_t count = static_cast<size_t>(hidden - parts.begin()) + 1;
      leave_out(dos_upper(joined(parts, count)) + "\\", LeftOutWhy::kNotAnAddonFile);
      continue;
    }
    if (own[0] == '.') {
      leave_out("\"" + paths[i]->shown + "\"", LeftOutWhy::kNotAnAddonFile);
      continue;
    }
    Family family = family_of(own);
    std::string shown_upper = dos_upper(paths[i]->shown);
    if (family == Family::kArchive) return refused({Refusal::kNestedArchive, shown_upper, ""});
    bool dos_can_name = is_valid_dos_name(own) && is_ascii(own);
    // A document with an unusable name is only left out, while a panel, aircraft or sound file
    // with one refuses the whole job. For those, ASCII is tested first, so a name that breaks both
    // rules is reported as not ASCII.
    if (family == Family::kOther) {
      if (!dos_can_name || is_device_name(own)) {
        leave_out("\"" + paths[i]->shown + "\"", LeftOutWhy::kNotADosName);
        continue;
      }
    } else if (!is_ascii(own)) {
      return refused({Refusal::kNotAscii, paths[i]->shown, ""});
    } else if (!is_valid_dos_name(own)) {
      return refused({Refusal::kNotADosName, paths[i]->shown, ""});
    } else if (is_device_name(own)) {
      return refused({Refusal::kDeviceName, shown_upper, ""});
    }
    Candidate candidate{i, family, {}, dos_upper(own), shown_upper};
    for (size_t p = 0; p + 1 < parts.size(); ++p) candidate.folder.push_back(dos_upper(parts[p]));
    candidates.push_back(std::move(candidate));
  }

  // The units, marked by their panel and aircraft files.
  std::vector<FoundUnit> units;
  for (size_t c = 0; c < candidates.size(); ++c) {
    const Candidate& file = candidates[c];
    bool panel = extension_of(file.name) == "PNL";
    bool aircraft = extension_of(file.name) == "AIR";
    if (!panel && !aircraft) continue;
    UnitKind kind = panel ? UnitKind::kPanel : UnitKind::kAircraft;
    std::vector<std::string> folder = file.folder;
    // Only one level is taken off: X\PANELS\LEAR.PNL marks X, and PANELS\LEAR.PNL marks the top. A
    // panel in X and one in X\PANELS therefore share a unit.
    if (!folder.empty() && listed(folder.back(), kSimulatorFolderNames)) folder.pop_back();
    auto same = std::find_if(units.begin(), units.end(), [&](const FoundUnit& unit) {
      return unit.kind == kind && unit.folder == folder;
    });
    if (same == units.end()) {
      units.push_back({kind, folder, file.name, file.shown, {}});
    } else if (aircraft) {
      return refused({Refusal::kTwoAircraft, same->lead_shown, file.shown});
    } else if (dos_name_less(file.name, same->lead)) {
      // The lead is the first panel in DOS name order, whatever order the entries came in.
      same->lead = file.name;
      same->lead_shown = file.shown;
    }
  }
  // Sorted by folder, then panel before aircraft, so the answer does not depend on entry order. No
  // pointer or index into `units` is held across this sort.
  std::sort(units.begin(), units.end(), [](const FoundUnit& a, const FoundUnit& b) {
    return a.folder != b.folder ? a.folder < b.folder : a.kind < b.kind;
  });

  // Without a panel or aircraft file, only sounds can make a unit, and the user must say which
  // engine they are for. Stray gauges or textures are then left out, not refused.
  if (units.empty()) {
    bool sounds = std::any_of(candidates.begin(), candidates.end(),
                              [](const Candidate& c) { return c.family == Family::kSound; });
    if (!sounds) return refused({Refusal::kNothingToAdd, "", ""});
    if (as == AddAs::kAny) return refused({Refusal::kSoundsNeedAs, "", ""});
    if (as != AddAs::kProp && as != AddAs::kJet) return refused({Refusal::kNotThatKind, "", ""});
    units.push_back(
        {as == AddAs::kProp ? UnitKind::kPropSound : UnitKind::kJetSound, {}, "", "", {}});
    for (size_t c = 0; c < candidates.size(); ++c) {
      if (candidates[c].family == Family::kSound) {
        units[0].candidates.push_back(c);
      } else {
        leave_out(candidates[c].shown, LeftOutWhy::kInNoUnit);
      }
    }
  } else {
    // One unit of another kind refuses the job, so asking for a panel does not pick the panels out
    // of a mixed archive. Asking for prop or jet sounds matches no unit here.
    for (const FoundUnit& unit : units) {
      bool wanted = as == AddAs::kAny || (as == AddAs::kPanel && unit.kind == UnitKind::kPanel) ||
                    (as == AddAs::kAircraft && unit.kind == UnitKind::kAircraft);
      if (!wanted) return refused({Refusal::kNotThatKind, unit.lead_shown, ""});
    }
    for (size_t c = 0; c < candidates.size(); ++c) {
      const Candidate& file = candidates[c];
      std::vector<size_t> homes =
          file.family == Family::kSound ? std::vector<size_t>{} : homes_of(file, units);
      if (homes.empty()) {
        // Reached when several units elsewhere could take the file, and also when none can, as
        // with a gauge beside only an aircraft.
        if (file.family == Family::kPanel || file.family == Family::kAircraft) {
          return refused({Refusal::kAmbiguous, file.shown, ""});
        }
        leave_out(file.shown, LeftOutWhy::kInNoUnit);
        continue;
      }
      for (size_t home : homes) units[home].candidates.push_back(c);
    }
  }

  // Each unit's files, flattened into one folder: one name to DOS each.
  for (FoundUnit& found : units) {
    AddonUnit unit{found.kind, found.lead, {}};
    // A fresh map for each unit: two units may each hold a README.TXT, but X\PANELS\A.GAU and
    // X\PILOTS\A.GAU in one unit would overwrite each other once flattened.
    std::map<std::string, size_t> by_name;
    for (size_t c : found.candidates) {
      const Candidate& file = candidates[c];
      auto [at, fresh] = by_name.emplace(file.name, c);
      if (!fresh) {
        return refused({Refusal::kCaseTwins, candidates[at->second].shown, file.shown});
      }
      unit.files.push_back({file.entry, file.name});
    }
    std::sort(unit.files.begin(), unit.files.end(), [](const UnitMember& a, const UnitMember& b) {
      return dos_name_less(a.dos_name, b.dos_name);
    });
    // Only a sound unit has no lead yet. It holds at least one sound, so `front()` is valid, and
    // the sort above makes it the first by DOS name.
    if (unit.lead.empty()) unit.lead = unit.files.front().dos_name;
    finding.units.push_back(std::move(unit));
  }
  return finding;
}

}  // namespace tarnwick
