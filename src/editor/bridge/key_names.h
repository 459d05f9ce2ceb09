#pragma once
// German names of the keys that menus show beside their entries ("Strg+Z", "Entf", "Einfg").

namespace pw {

// Installs the key names once for the running application.
void InstallGermanKeyNames();

}  // namespace pw
