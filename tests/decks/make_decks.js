// Writes Anki packages with anki-apkg-export, a package writer that this project did not write:
//   node make_decks.js FOLDER
// Each package holds notes of two fields, Front and Back, with one new card each.
const AnkiExport = require('anki-apkg-export').default;
const fs = require('fs');
const path = require('path');

const folder = process.argv[2];
const decks = {
    // Texts as Anki's editor keeps them, and notes whose schedule make_decks.sh changes afterwards.
    'words.apkg': [
        ['kiwi', 'a <b>green</b> fruit<br>from New&nbsp;Zealand'],
        ['Bear', '<div>a large animal</div><div>with thick fur</div>'],
        ['bear', 'the same word in other letters'],
        ['cafe &amp; bistro', '<img src="cafe.jpg">a small restaurant [sound:cafe.mp3]'],
        ['learning', 'a card in learning'],
        ['relearning', 'a card forgotten and learnt again'],
        ['review-1', 'a card overdue by two days, seen every day'],
        ['review-30', 'a card due in five days, seen every thirty days'],
        ['review-400', 'a card due in a year, seen every 400 days'],
        ['suspended', 'a card the learner suspended'],
        ['two-cards', 'a note whose second card is in review'],
        ['three fields', 'second'],
        ['cloze', 'made a cloze note by make_decks.sh'],
        ['&nbsp;', 'a note without words'],
    ],
    // The one note a package of the newest format holds for older versions of Anki.
    'stub.apkg': [['Please update to the latest Anki version, then import the .colpkg/.apkg file again.', '']],
};

(async () => {
    for (const [name, notes] of Object.entries(decks)) {
        const deck = new AnkiExport(name.replace(/\.apkg$/, ''));
        for (const [front, back] of notes)
            deck.addCard(front, back);
        fs.writeFileSync(path.join(folder, name), await deck.save());
    }
})();
