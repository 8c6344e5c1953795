#pragma once

#include <QString>
#include <QStringList>

// Renders the program's screens and dialogs offscreen to OUTDIR as
// <screen>-<theme>-<language>.png at 1440 × 900, each in every theme and
// language asked for. Gives the process exit status.
int renderScreens(const QString &outDir, const QStringList &themes, const QStringList &languages,
                  const QStringList &only);
