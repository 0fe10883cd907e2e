# The Debian package, made from a Release build by `cpack -G DEB`: everything `cmake --install` puts under
# /usr, with the libraries it needs found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME qklexorad)
set(CPACK_PACKAGE_VENDOR "The QK Lexorad developers")
set(CPACK_PACKAGE_CONTACT "QK Lexorad developers <qklexorad@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/qklexorad/qklexorad)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "study aid for learners of English with spaced review and speech")
set(CPACK_PACKAGE_DESCRIPTION [[
QK Lexorad keeps a collection of study items, each a word, sentence or
paragraph with a question and an answer, and shows the item that is due
first. The learner shows its spelling and meaning, hears it spoken, and
answers Forgot, Remembered or GoodRemembered; the item then moves along a
table of review intervals from 5 seconds to 20 years.

It comes with lists of common words, everyday phrases and irregular verbs,
imports lists in UTF-8, UTF-16 or older encodings such as GBK, Anki decks
with their review schedule and KVTML word lists, reads copied
text aloud, draws the learner's progress from a history of answers, and has
an English and a Simplified Chinese interface. The
companion command qklexorad-cli creates, imports into, exports and inspects
study sets from the shell.]])

# The prefix is /usr whatever the build was configured with. Staged through DESTDIR, the install sees that
# prefix itself, so the paths it writes into files, such as the menu entry's command, are those of the
# installed package rather than of CPack's staging folder.
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs in Chinese, a font that shows Chinese text, and the fonts of the same widths as those the
# windows and the sample lists' questions were measured in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk, fonts-liberation2 | fonts-liberation")
include(CPack)
