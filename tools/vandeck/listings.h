#pragma once
// What the vandeck tool reports, as JSON objects built on the component: the printers, one printer's
// tables and defaults as the component lists them, and a profile resolved against the installed printers.
// Each raises Vandeck::Exception where the print system or the profile store fails.

#include <QJsonObject>
#include <QString>

// {"printers": [{"name": ..., "default": bool}], "reason": why the list is empty}
QJsonObject printerList();
// {"printer": name, "papers": [{"name", "width_mm", "length_mm"} or {"name", "custom": true}], "sources": [names],
//  "qualities": [names], "defaults": {"paper", "source", "quality", "duplex"}}
QJsonObject printerDetails(const QString& printer);
// {"profiles": [names]}
QJsonObject profileList();
// {"profile": name, "printer", "paper", "source", "orientation", "copies", "quality", "duplex",
//  "paper_width_mm", "paper_length_mm"}
QJsonObject resolvedProfile(const QString& profile);

// The same as lines of text for a person.
QString asText(const QJsonObject& listing);
