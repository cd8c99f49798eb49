// The texts that the Windows resource scripts show as well as the C++ code: the About item of the
// system menu (string 101) and the copyright line of the About box and of both programs' version
// records. texts.h and the .rc files (pylotools.rc, pylo-probe.rc, the tests' app_icon.rc) include
// this header, so a change here reaches the menu, the About box and the version records at once.
// Only #defines of plain ASCII literals: the resource compiler's preprocessor reads this file too,
// and windres turns a narrow string into UTF-16 through a code page the build does not set.
#ifndef PYLO_RESOURCE_TEXTS_H
#define PYLO_RESOURCE_TEXTS_H

#define PYLO_TEXT_ABOUT_ITEM "&About pyloTools..."
#define PYLO_TEXT_COPYRIGHT "Copyright (C) 2026"

#endif
