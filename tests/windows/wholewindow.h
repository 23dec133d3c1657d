#pragma once
// What makes a window whole to its user: its inside is the size that it was made for, no
// control is cut by the window's edge or by its container's, and every caption is drawn
// within its control, with the window's own fonts, without running into its neighbours.

#include <QStringList>

class QWidget;

namespace testsupport {

// Which controls a window must hold wholly: all that are visible, or (the main window, whose
// compact layout leaves the right-hand column outside) all that it shows in part.
enum class Holds { EveryControl, EveryControlItShows };

// The visible controls that the window's edge or their container's edge cuts, one line each,
// but for those that the layout places at the window's edge by design.
QStringList cutControls(const QWidget& window, Holds holds,
                        const QList<const QWidget*>& atTheEdge = {});
// The visible controls whose caption does not fit them or runs into a neighbour, but for
// those whose caption lies outside them by design.
QStringList captionsThatDoNotFit(const QWidget& window,
                                 const QList<const QWidget*>& captionOutside = {});

} // namespace testsupport
