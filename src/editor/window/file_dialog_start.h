#pragma once
// Where a file dialog of the window starts and which name it offers.

#include <QString>

namespace pw {

// The name a file dialog offers for a file of type `suffix` ("dia", "d", "csv"):
// - beside the open list, the list's name with that suffix ("Hedda Grüße.dia" offers
//   "Hedda Grüße.d"), or the list file itself for a list; for a list imported from a script, the
//   same made from the script's name, and the script itself for a script;
// - else the folder last used, while it exists;
// - else the user's documents folder (the home folder where there is none).
// An open dialog (`opening`) offers a name only where that file exists, else just its folder.
QString FileDialogStart(const QString& listFile, const QString& importedScript, const QString& lastFolder,
                        const QString& suffix, bool opening);

}  // namespace pw
