// How long a page may take, on a heavily loaded machine, to load and then to play its
// columns. Each is a wait for the condition: a page that is ready sooner goes on at once.
'use strict';

const LOAD_TIMEOUT = 90000;
const PLAY_TIMEOUT = 60000;

module.exports = { LOAD_TIMEOUT, PLAY_TIMEOUT };
