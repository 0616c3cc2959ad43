// What a screen reader gets of the console (web/screen_reader.js), on the program's own screens
// from the screen runner: each row's words, the rows and the announcements as the screens follow
// one another, and the input's name.
//
//   ZENTHARO_SCREENS=RUNNER node --test web/tests/screen_reader.test.mjs

import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {parseRunnerScreen} from './screen.mjs';

const {RowWords, Reader} = createRequire(import.meta.url)('../screen_reader.js');
const Runner = process.env.ZENTHARO_SCREENS ||
    new URL('../../build/test/zentharo-screens', import.meta.url).pathname;

// The final screen after a key script (a line end is ENTER, <BS> Backspace and so on).
function Screen(script) {
  const folder = mkdtempSync(join(tmpdir(), 'zentharo-reader-'));
  try {
    const file = join(folder, 'keys');
    writeFileSync(file, script);
    return parseRunnerScreen(execFileSync(Runner, ['--final', file], {encoding: 'utf8'}));
  } finally {
    rmSync(folder, {recursive: true});
  }
}
const Scripts = new URL('../../docs/screens/', import.meta.url);
const Script = name => readFileSync(new URL(name + '.keys', Scripts), 'utf8');

const Screens = {menu: Screen(Script('02-main-menu')), choice1Table: Screen(Script('05-rc-table')),
                 retry: Screen(Script('17-retry-message'))};

test('a row keeps its words and loses the drawing', () => {
  const cases = [
    ['║  1. RC TIME CONSTANT  ║', '1. RC TIME CONSTANT'],
    ['  ░▒▓█ ▄▀▌▐ ■  ╔══╗ ', ''],
    ['═╡1╞═╡2╞═', '1 2'],
    [' -5 volts   a - b = c  <ENTER>; (x*y) ', '-5 volts a - b = c <ENTER>; (x*y)'],
    ['  -------   ======  x --  ', 'x --'],
    [Screens.menu.text[4], ''],
    [Screens.menu.text[5], 'MAIN MENU'],
    [Screens.menu.text[7], '(1) Calculate an RC time constant.'],
    [Screens.menu.text[19], 'Selection is'],
    [Screens.choice1Table.text[12], 'VR VC Current'],
    [Screens.choice1Table.text[13], ''],
    [Screens.choice1Table.text[19], 'At 5 time constants: 9.999999E-02 volts 9.9 volts .0001 amps'],
    [Screens.retry.text[6], 'Press <ENTER> to try agian.'],
  ];
  for (const [row, words] of cases) assert.equal(RowWords(row), words, JSON.stringify(row));
});

test('no drawing survives on the screens, and every word with a letter or digit does', () => {
  const texts = text => text.split(/\s+/).filter(word => /[A-Za-z0-9]/.test(word));
  for (const [name, screen] of Object.entries(Screens)) {
    for (const row of screen.text) {
      const words = RowWords(row);
      assert.doesNotMatch(words, /[\u2500-\u259f]/, name);
      assert.deepEqual(texts(words), texts(row), name + ': ' + row);
    }
  }
});

// Just what the reader uses of the DOM, every change logged as [element, what, value].
function FakeDocument() {
  const document = {log: [], createElement: () => new FakeElement(document)};
  return document;
}

class FakeElement {
  constructor(document) {
    this.ownerDocument = document;
    this.children = [];
    this.attributes = {};
    this.text = '';
  }
  get textContent() { return this.text; }
  set textContent(text) {
    this.ownerDocument.log.push([this, 'text', text]);
    this.text = text;
  }
  insertBefore(node, next) {
    this.ownerDocument.log.push([this, 'insert', node.text]);
    const at = next === null ? this.children.length : this.children.indexOf(next);
    assert.ok(at >= 0, 'inserted before a child');
    this.children.splice(at, 0, node);
  }
  removeChild(node) {
    this.ownerDocument.log.push([this, 'remove', node.text]);
    assert.ok(this.children.includes(node), 'removed a child');
    this.children.splice(this.children.indexOf(node), 1);
  }
  setAttribute(name, value) {
    this.ownerDocument.log.push([this, 'attribute', value]);
    this.attributes[name] = value;
  }
}

const MenuText = `QUOR - ZENTHARO
MAIN MENU
(1) Calculate an RC time constant.
(2) Calculate an RL time constant.
(3) Calculate instantanious voltage drops,
and current for a time in an RC dc circuit.
(4) Calculate instantanious voltage drops,
and current for a time in an RL dc circuit.
(5) Calculate instantanious time for a voltage
drop across the resistance of an RL dc circuit.
(6) Calculate instantanious time for a voltage
drop across the resistance of a RC dc circuit.
(7) Quit this program.
Selection is
Make a selection from the MAIN MENU then <ENTER>.`;

const TableText = `QUOR - ZENTHARO
1 time constant= .001 seconds
2 time constants= .002 seconds
3 time constants= .003 seconds
4 time constants= .004 seconds
5 time constants= .005 seconds
The voltage across the resistance, the capacitance, and the current through
the circuit during charge and discharge is:
VR VC Current
At 0 time constant: 10 volts 0 volts .01 amps
At 1 time constant: 3.7 volts 6.3 volts .0037 amps
At 2 time constants: 1.4 volts 8.6 volts .0014 amps
At 3 time constants: .5 volts 9.5 volts .0005 amps
At 4 time constants: .2 volts 9.8 volts .0002 amps
At 5 time constants: 9.999999E-02 volts 9.9 volts .0001 amps
Press <ENTER> to return to the MAIN MENU.`;

test('the reader follows the screens: their rows, what it announces, the input\'s name', () => {
  const steps = [
    {what: 'the first screen', keys: '\n', announced: MenuText, name: 'Selection is'},
    {what: 'the same screen again', keys: '\n', name: 'Selection is', writes: 0},
    {what: 'a selection typed', keys: '\n34', name: 'Selection is', writes: 1},
    {what: 'a key erased', keys: '\n34<BS>', name: 'Selection is', writes: 1},
    {what: 'the cursor hidden', keys: '\n34<BS>', cursor: {visible: false},
     name: 'Zentharo console', writes: 1},
    {what: 'the cursor shown again', keys: '\n34<BS>', name: 'Selection is 3', writes: 1},
    {what: 'the break key', keys: '\n12<Break>', name: 'Zentharo console',
     announced: 'Selection is 12*Break*\nHit any key to return to system'},
    {what: 'that screen again', keys: '\n12<Break>', name: 'Zentharo console', writes: 0},
    {what: 'a new screen, choice 3', keys: '\n3\n', name: 'Supply voltage (in volts)=',
     announced: 'QUOR - ZENTHARO\nRC INSTANTANIOUS VOLTAGE FOR TIME\nSupply voltage (in volts)=\n' +
         'Provide the required parameters then <ENTER>; <M> for MAIN MENU'},
    {what: 'a value typed', keys: '\n3\n0', name: 'Supply voltage (in volts)=', writes: 1},
    {what: 'the value refused', keys: Script('17-retry-message'),
     name: 'Press <ENTER> to try agian.',
     announced: 'Must be more then 0.\nPress <ENTER> to try agian.'},
    {what: 'the question again', keys: '\n3\n0\n\n', name: 'Supply voltage (in volts)=',
     announced: 'Supply voltage (in volts)='},
    {what: 'a new screen, choice 1', keys: '\n1\n1000\n', name: 'Capacitance (in',
     announced: 'QUOR - ZENTHARO\nRC TIME CONSTANT\nResistance (in ohms)= 1000\n' +
         'Capacitance (in )=\nSelect <p>icofarads or <u>microfarads.\n' +
         'Provide the required parameters then <ENTER>; <M> for MAIN MENU'},
    {what: 'a unit typed', keys: '\n1\n1000\nu', name: 'Capacitance (in', writes: 1},
    {what: 'the unit written out', keys: '\n1\n1000\nu\n', name: 'Capacitance (in microfarads)=',
     announced: 'Capacitance (in microfarads)='},
    {what: 'the cursor at the question above', keys: '\n1\n1000\nu\n', cursor: {row: 7, column: 38},
     name: 'Resistance (in ohms)=', writes: 1},
    {what: 'choice 1\'s table', keys: Script('05-rc-table'), announced: TableText,
     name: 'Press <ENTER> to return to the MAIN MENU.'},
  ];
  const document = FakeDocument();
  const [rows, live, input] = [0, 1, 2].map(() => document.createElement());
  const reader = new Reader(rows, live, input);
  for (const step of steps) {
    const screen = Screen(step.keys);
    const {row, column, shape} = screen.cursor;
    document.log = [];
    const cursor = {row: row - 1, column: Math.min(79, column - 1), visible: shape !== 'hidden'};
    reader.update(screen.text, {...cursor, ...step.cursor});
    const announced = document.log.filter(([element]) => element === live).map(entry => entry[2]);
    assert.deepEqual(announced, step.announced ? ['', step.announced] : [], step.what);
    assert.equal(input.attributes['aria-label'], step.name, step.what);
    if ('writes' in step) assert.equal(document.log.length, step.writes, step.what);
    const shown = rows.children.map(child => child.text);
    assert.deepEqual(shown, screen.text.map(RowWords).filter(Boolean), step.what);
  }
});
