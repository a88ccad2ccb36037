#pragma once
// File > Print: the graph window's view on a page, its caption with it, after a preview. A page
// printed to a PDF file is made in memory and written atomically like every other save: the print
// system never writes the file itself, since it does not report a write that fell short.

class QCustomPlot;
class QPrinter;

// Puts the plot on `printer`'s page, scaled to fit, or for a printer set to a PDF file writes that
// file; false when the page could not be made or the file not written (its box shown).
bool PrintGraph(QCustomPlot& plot, QPrinter& printer);
// Shows the page in a preview whose Print button asks for the printer and prints.
void PrintGraphWithPreview(QCustomPlot& plot);
