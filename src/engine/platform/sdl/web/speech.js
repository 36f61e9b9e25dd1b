// The page side of the browser's speech (--js-library), called from WebSpeech.cpp.
mergeInto(LibraryManager.library, {
  $tavloraSpeech: {
    revision: 0,
    unlocked: false,
  },
  // Watches the voice list, the player's first touch and the page's visibility; 0 when the
  // browser has no speech synthesis.
  tavlora_speech_start__deps: ['$tavloraSpeech'],
  tavlora_speech_start: function () {
    var synth = window.speechSynthesis;
    if (!synth || typeof SpeechSynthesisUtterance === 'undefined') return 0;
    var bump = function () { tavloraSpeech.revision++; };
    if (synth.addEventListener) synth.addEventListener('voiceschanged', bump);
    else synth.onvoiceschanged = bump;
    // Browsers speak only after the player has touched the page; before that nothing is said
    // (an old word spoken later would be wrong).
    // Only the player's own input counts, as for the browser (not events made by a script).
    var unlock = function (e) { if (e.isTrusted) tavloraSpeech.unlocked = true; };
    ['pointerdown', 'touchstart', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true });
    });
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) synth.cancel();
    });
    return 1;
  },
  tavlora_speech_revision__deps: ['$tavloraSpeech'],
  tavlora_speech_revision: function () { return tavloraSpeech.revision; },
  // The voices as lines "lang<TAB>1|0" (1: works offline), in a buffer the caller frees.
  tavlora_speech_voices__deps: ['$stringToNewUTF8'],
  tavlora_speech_voices: function () {
    var voices = window.speechSynthesis ? window.speechSynthesis.getVoices() : [];
    var text = '';
    for (var i = 0; i < voices.length; i++)
      text += String(voices[i].lang).replace(/[\t\n]/g, ' ') + '\t' + (voices[i].localService ? '1' : '0') + '\n';
    return stringToNewUTF8(text);
  },
  tavlora_speech_speak__deps: ['$tavloraSpeech'],
  tavlora_speech_speak: function (text, lang, voice) {
    var synth = window.speechSynthesis;
    if (!synth || !tavloraSpeech.unlocked || document.hidden) return;
    var u = new SpeechSynthesisUtterance(UTF8ToString(text));
    u.lang = UTF8ToString(lang);
    var voices = synth.getVoices();
    if (voice >= 0 && voice < voices.length) u.voice = voices[voice];
    synth.cancel();
    synth.speak(u);
  },
  tavlora_speech_stop: function () {
    if (window.speechSynthesis) window.speechSynthesis.cancel();
  },
});
