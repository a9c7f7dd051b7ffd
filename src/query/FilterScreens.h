#pragma once
#include <QLatin1String>
#include <QString>

namespace zv::query {

// Whether the general filter's result offers Find and Sort over its rows.
enum class FindSort { Offered, Hidden };

struct FilterScreen {
    const char *key;     // Scrn_Name of the key's rows in sys_Qury_Fltr
    FindSort findSort;
};

// Every screen key of the filter's metadata (schema/seed-filters.sql), in its
// order. A short list needs neither Find nor Sort: a one-name master's hides
// them, as the departments' does. A test keeps the keys in step with the
// metadata, so a new key's row is never left out.
inline constexpr FilterScreen kFilterScreens[] = {
    {"F011", FindSort::Hidden},        // departments
    {"F012", FindSort::Hidden},        // designations
    {"EMP", FindSort::Offered},        // employees
    {"HOLDAY", FindSort::Hidden},      // holiday lists
    {"MNGREMP", FindSort::Offered},    // employee-manager mappings
    {"ACTMASTAS", FindSort::Offered},  // activities
    {"PROJ", FindSort::Offered},       // companies
};

// The key's row, letter case ignored. A key the table lacks (an older
// database's own) offers them, as the filter does by default.
inline FindSort findSortOf(const QString &screenKey) {
    for (const FilterScreen &s : kFilterScreens)
        if (screenKey.compare(QLatin1String(s.key), Qt::CaseInsensitive) == 0)
            return s.findSort;
    return FindSort::Offered;
}

} // namespace zv::query
