#pragma once

#include <QString>

class DrawDocument;

// The report of the element analysis: the stored data of one entity, line by line, ending with its
// page and layer. Empty for a kind it does not describe (curves, hatchings, dimensions and the notes
// other than the plain note).
QString ElementReport(const DrawDocument& doc, int index);
